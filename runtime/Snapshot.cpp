#include "Snapshot.h"

#include "BankField.h"
#include "BasicParser.h"
#include "DEKHash.h"
#include "IntegerNumber.h"
#include "NumberText.h"
#include "RealNumber.h"
#include "RootVariable.h"
#include "SnapshotNames.h"
#include "StatusValue.h"
#include "UserVariable.h"

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace {

void checkUserIndex(int index) {
  if (index < 0 || index > 2)
    throw std::runtime_error("invalid user parameter number");
}

// "Range = " and "Value = " of one variable: integers exactly, reals in the
// shortest text that reads back as the same float.
std::string rangeAndValueLines(const AbstractVariable& variable) {
  std::string lower, upper, value;
  switch (variable.kind) {
  case KIND_INTEGER: {
    const auto& number = static_cast<const IntegerNumber&>(variable);
    lower = numtext::integer(number.minValue);
    upper = numtext::integer(number.maxValue);
    value = numtext::integer(number.value);
    break;
  }
  case KIND_ROOT:
    lower = "0";
    upper = numtext::integer(static_cast<const RootVariable&>(variable).size);
    value = "0";
    break;
  case KIND_USER:
    lower = numtext::exactFloat(variable.min());
    upper = numtext::exactFloat(variable.max());
    value = numtext::integer(static_cast<long>(variable));
    break;
  default:
    lower = numtext::exactFloat(variable.min());
    upper = numtext::exactFloat(variable.max());
    value = numtext::exactFloat(static_cast<float>(variable));
    break;
  }
  return "Range = " + lower + " : " + upper + "\nValue = " + value + "\n";
}

} // namespace

Snapshot::Snapshot(std::string name_) : SimpleContainer(std::move(name_)) {}

std::unique_ptr<Snapshot> Snapshot::clone() const {
  auto copy = std::make_unique<Snapshot>(name);
  copy->m_signature = m_signature;
  copy->m_user = m_user;
  copy->elements.reserve(elements.size());
  for (const auto& variable : elements)
    copy->elements.push_back(variable->clone());
  return copy;
}

void Snapshot::signature(int value) { m_signature = value; }
int Snapshot::signature() const { return m_signature; }

void Snapshot::user(int index, long value) {
  checkUserIndex(index);
  m_user[static_cast<size_t>(index)] = static_cast<int32_t>(value);
}

long Snapshot::user(int index) const {
  checkUserIndex(index);
  return m_user[static_cast<size_t>(index)];
}

int Snapshot::closeHashCode() const {
  std::string text = name;
  for (const auto& variable : elements) {
    if (variable->kind != KIND_INTEGER && variable->kind != KIND_REAL)
      continue;
    text += variable->name;
    text += numtext::integer(variable->kind);
    text += numtext::general(variable->min());
    text += numtext::general(variable->max());
    text += numtext::integer(variable->channel);
    text += numtext::integer(static_cast<long>(*variable));
    text += numtext::general(static_cast<float>(*variable));
  }
  return DEKHash(text);
}

int Snapshot::hashCode(bool master) const {
  std::vector<std::string> names;
  if (!master) {
    for (const auto& variable : elements)
      if (variable->kind == KIND_INTEGER || variable->kind == KIND_REAL ||
          variable->kind == KIND_STATUS)
        names.push_back(variable->name);
  }
  std::sort(names.begin(), names.end());
  std::string text = name;
  for (const auto& variableName : names)
    text += variableName;
  return DEKHash(text);
}

void Snapshot::serialize(std::ostream& out) const {
  std::string section;
  unsigned j = 0;
  for (const auto& variable : elements) {
    section = "[" + name + ".Param" + std::to_string(++j) + "]\n";
    section += "Name = " + variable->name + "\n";
    section += "Type = " + numtext::integer(variable->kind) + "\n";
    if (variable->kind == KIND_STATUS) {
      const auto& status = static_cast<const StatusValue&>(*variable);
      section += "SubType = " + numtext::integer(status.subType) + "\n";
      section += "Id = " + numtext::integer(status.controlId) + "\n";
      section += std::string("Marked = ") + (status.marked ? "1" : "0") + "\n";
    } else {
      section += "SubType = -1\nId =  -1\nMarked = -1\n";
    }
    section += "Channel = " + numtext::integer(variable->channel) + "\n";
    section += rangeAndValueLines(*variable);
    section += "\n";
    out << section;
  }
}

void Snapshot::deserialize(const BasicParser& parser, const std::string& section, bool master,
                           const MasterSliders& sliders) {
  using namespace bankfield;
  const std::string newName = static_cast<std::string>(parser.val(section, "Name"));
  try {
    snapshotnames::check(newName);
  } catch (const std::runtime_error& refused) {
    throw std::runtime_error(refused.what() + std::string(" at line ") +
                             std::to_string(parser.position(section, "Name")));
  }
  const auto newSignature = static_cast<int32_t>(readWord32(parser, section, "Signature"));
  std::array<int32_t, 3> newUser{};
  for (size_t i = 0; i < newUser.size(); ++i)
    newUser[i] = static_cast<int32_t>(readWord32(parser, section, "User" + std::to_string(i + 1)));
  const int32_t count = readInt32(parser, section, "Parameters");

  std::vector<std::unique_ptr<AbstractVariable>> variables;
  for (int32_t j = 1; j <= count; ++j) {
    const std::string param = newName + ".Param" + std::to_string(j);
    const std::string varName = static_cast<std::string>(parser.val(param, "Name"));
    const PolyType& type = parser.val(param, "Type");
    const PolyType& subType = parser.val(param, "SubType");
    const PolyType& marked = parser.val(param, "Marked");
    const PolyType& id = parser.val(param, "Id");
    const PolyType& channel = parser.val(param, "Channel");
    std::vector<PolyType> range;
    parser.valArray(param, "Range", range, ':');
    const PolyType& value = parser.val(param, "Value");
    const int rangeLine = parser.position(param, "Range");
    if (range.size() != 2)
      throw std::runtime_error("invalid range at line " + std::to_string(rangeLine));
    const int valueLine = parser.position(param, "Value");
    const int channelLine = parser.position(param, "Channel");

    const int32_t kind = toInt32(type, parser.position(param, "Type"));
    std::optional<unsigned> slider;
    if (master && (kind == KIND_INTEGER || kind == KIND_REAL)) {
      // Only what the running panel shows a slider for.
      if (sliders)
        slider = sliders(varName + "_mastergui");
      if (!slider)
        continue;
    }
    switch (kind) {
    case KIND_INTEGER:
      variables.push_back(std::make_unique<IntegerNumber>(
          varName, toInt32(channel, channelLine), toInt32(range[0], rangeLine),
          toInt32(range[1], rangeLine), toInt32(value, valueLine)));
      break;
    case KIND_REAL:
      variables.push_back(std::make_unique<RealNumber>(
          varName, toInt32(channel, channelLine), toFloat(range[0], rangeLine),
          toFloat(range[1], rangeLine), toFloat(value, valueLine)));
      break;
    case KIND_STATUS:
      if (!master) {
        auto status = std::make_unique<StatusValue>(
            varName, toFloat(value, valueLine),
            static_cast<enum subType>(toInt32(subType, parser.position(param, "SubType"))),
            toWord32(id, parser.position(param, "Id")));
        status->marked = toInt32(marked, parser.position(param, "Marked")) != 0;
        variables.push_back(std::move(status));
      }
      continue;
    case KIND_ROOT:
      if (!master)
        variables.push_back(std::make_unique<RootVariable>(varName, toInt32(range[1], rangeLine)));
      continue;
    case KIND_USER:
      if (!master)
        variables.push_back(std::make_unique<UserVariable>(varName, toInt32(value, valueLine)));
      continue;
    default:
      continue;
    }
    if (slider)
      variables.push_back(std::make_unique<StatusValue>(
          varName + "_mastergui", toFloat(value, valueLine), SUBTYPE_SLIDER, *slider));
  }

  name = newName;
  m_signature = newSignature;
  m_user = newUser;
  elements = std::move(variables);
}
