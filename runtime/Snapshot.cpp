/*
 * Turns a snapshot's variables into the bank file's parameter sections and back, and reduces a
 * snapshot to hash codes. serialize writes each variable as a section headed by the snapshot name
 * and its 1-based position. That text is split into a fixed part, from the name to the start of
 * the value, and a value part. The fixed part is copied from the previous snapshot's piece at the
 * same position when sameFixedText finds it identical. deserialize builds a fresh variable list
 * from the sections and only then replaces the name, signature, user numbers and variables, so a
 * throw leaves the snapshot as it was. The two hash codes each build a string and pass it to
 * DEKHash.
 */
#include "Snapshot.h"

#include "BankField.h"
#include "BankText.h"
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
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Only 0, 1 and 2 address the three slots of m_user; any other index throws before the array is
// touched.
void checkUserIndex(int index) {
  if (index < 0 || index > 2)
    throw std::runtime_error("invalid user parameter number");
}

// Room for the text of one variable beyond its name and section heading.
constexpr size_t VARIABLE_ROOM = 200 + 8 * BankText::NUMBER_ROOM;

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// True when the two variables' fixed text (see putFixedText) is the same.
bool sameFixedText(const AbstractVariable& a, const AbstractVariable& b) {
  // Kind, channel and name appear in every fixed text, so any difference there rules out reuse
  // before the kind-specific fields are compared.
  if (a.kind != b.kind || a.channel != b.channel || a.name != b.name)
    return false;
  switch (a.kind) {
  case KIND_INTEGER: {
    const auto& x = static_cast<const IntegerNumber&>(a);
    const auto& y = static_cast<const IntegerNumber&>(b);
    return x.minValue == y.minValue && x.maxValue == y.maxValue;
  }
  case KIND_REAL: {
    const auto& x = static_cast<const RealNumber&>(a);
    const auto& y = static_cast<const RealNumber&>(b);
    return sameBits(x.minValue, y.minValue) && sameBits(x.maxValue, y.maxValue);
  }
  case KIND_STATUS: {
    const auto& x = static_cast<const StatusValue&>(a);
    const auto& y = static_cast<const StatusValue&>(b);
    return x.subType == y.subType && x.controlId == y.controlId && x.marked == y.marked;
  }
  case KIND_ROOT:
    return static_cast<const RootVariable&>(a).size == static_cast<const RootVariable&>(b).size;
  default:
    // User and other kinds write nothing after the range heading in putFixedText, so the shared
    // fields checked above decide for them.
    return true;
  }
}

// A variable's text from its name to its value: the name, the kind and the
// channel, and the range where it does not depend on the value; integers
// exactly, reals in the shortest text that reads back as the same float.
char* putFixedText(BankText& out, char* at, const AbstractVariable& variable) {
  using T = BankText;
  at = T::put(T::put(at, variable.name), "\nType = ");
  at = T::putInteger(at, variable.kind);
  if (variable.kind == KIND_STATUS) {
    const auto& status = static_cast<const StatusValue&>(variable);
    at = T::put(T::putInteger(T::put(at, "\nSubType = "), status.subType), "\nId = ");
    at = T::put(T::putInteger(at, status.controlId),
                status.marked ? "\nMarked = 1\n" : "\nMarked = 0\n");
  } else {
    // Kinds other than status have no subtype, id or mark, so -1 fills all three and every section
    // keeps the same lines.
    at = T::put(at, "\nSubType = -1\nId =  -1\nMarked = -1\n");
  }
  at = T::put(T::putInteger(T::put(at, "Channel = "), variable.channel), "\nRange = ");
  switch (variable.kind) {
  case KIND_INTEGER: {
    const auto& number = static_cast<const IntegerNumber&>(variable);
    at = T::put(T::putInteger(at, number.minValue), " : ");
    return T::put(T::putInteger(at, number.maxValue), "\nValue = ");
  }
  case KIND_REAL: {
    const auto& number = static_cast<const RealNumber&>(variable);
    at = T::put(out.putReal(at, number.minValue), " : ");
    return T::put(out.putReal(at, number.maxValue), "\nValue = ");
  }
  // A root's range is always 0 to its size and its value always 0, as RootVariable's min, max and
  // conversions give. Its whole text is therefore fixed, and putValueText adds only the blank
  // line.
  case KIND_ROOT:
    at = T::put(at, "0 : ");
    return T::put(T::putInteger(at, static_cast<const RootVariable&>(variable).size),
                  "\nValue = 0");
  // Status, user and any other kinds stop right after the range heading; putValueText writes their
  // bounds together with the value.
  default:
    return at;
  }
}

// The rest of a variable's text after putFixedText, blank line included.
char* putValueText(BankText& out, char* at, const AbstractVariable& variable) {
  using T = BankText;
  switch (variable.kind) {
  case KIND_INTEGER:
    at = T::putInteger(at, static_cast<const IntegerNumber&>(variable).value);
    break;
  case KIND_REAL:
    at = out.putReal(at, static_cast<const RealNumber&>(variable).value);
    break;
  case KIND_STATUS: {
    // Its bounds are its value.
    char* const value = at;
    at = out.putReal(at, static_cast<const StatusValue&>(variable).value);
    // The view covers text already written before at, and every later put writes past its end, so
    // copying from it never overlaps the destination.
    const std::string_view text(value, static_cast<size_t>(at - value));
    at = T::put(T::put(T::put(at, " : "), text), "\nValue = ");
    at = T::put(at, text);
    break;
  }
  case KIND_USER:
    // User variables write their bounds as reals from min and max, but their value as an integer
    // through the long conversion.
    at = T::put(out.putReal(at, variable.min()), " : ");
    at = T::put(out.putReal(at, variable.max()), "\nValue = ");
    at = T::putInteger(at, static_cast<long>(variable));
    break;
  default:
    break;
  }
  // Ends the value line and adds the blank line that separates sections.
  return T::put(at, "\n\n");
}

} // namespace

Snapshot::Snapshot(std::string name_) : SimpleContainer(std::move(name_)) {}

// Each variable is copied through its own clone, so the copy shares no variable object with the
// original.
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
  // Stored in 32 bits, so a long outside the int32_t range does not read back unchanged.
  m_user[static_cast<size_t>(index)] = static_cast<int32_t>(value);
}

long Snapshot::user(int index) const {
  checkUserIndex(index);
  return m_user[static_cast<size_t>(index)];
}

// Only integer and real variables count. For each one, the name, kind, bounds, channel and value
// (as integer and as float) are appended back to back, so the hash depends on these fields and on
// the variables' order.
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

// In master mode the list stays empty and only the snapshot name is hashed. Otherwise the names
// are sorted, so the hash ignores order and values and sees only which names are present, each
// duplicate counting again.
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

void Snapshot::serialize(BankText& out, const Snapshot* previous) const {
  using T = BankText;
  // The 1-based position and "]" are appended per variable: the third variable of snapshot A is
  // headed [A.Param3].
  const std::string heading = '[' + name + ".Param";
  // The snapshots of a bank mostly share their variables' fixed text: where
  // the previous one's variable in the same place has the same, it is copied.
  std::vector<BankText::Piece>& fixed = out.pieces();
  // Grows the shared piece list to this snapshot's size but never shrinks it, so a shorter
  // snapshot leaves later entries in place.
  fixed.resize(std::max(fixed.size(), elements.size()));
  // Reuse is only possible at positions both snapshots have; with no previous snapshot this is 0
  // and every fixed text is written fresh.
  const size_t shared = previous ? std::min(previous->size(), size()) : 0;
  for (size_t j = 0; j < elements.size(); ++j) {
    const AbstractVariable& variable = *elements[j];
    char* at = out.reserve(heading.size() + variable.name.size() + VARIABLE_ROOM);
    at = T::put(T::putInteger(T::put(at, heading), static_cast<long long>(j + 1)), "]\nName = ");
    // Reuse relies on fixed[j] still holding the previous snapshot's piece for position j. The
    // same out must therefore be passed for consecutive snapshots, as formatSnapshots does.
    if (j < shared && sameFixedText(variable, *previous->elements[j])) {
      at = out.putAgain(at, fixed[j]);
    } else {
      char* const from = at;
      at = putFixedText(out, at, variable);
      // Records the freshly written fixed text so the next snapshot can copy it.
      fixed[j] = out.piece(from, at);
    }
    out.commit(putValueText(out, at, variable));
  }
}

void Snapshot::deserialize(const BasicParser& parser, const std::string& section, bool master,
                           const MasterSliders& sliders) {
  using namespace bankfield;
  const BasicParser::Section head = parser.section(section);
  const BasicParser::Field& nameField = head.field("Name");
  const std::string newName(nameField.value);
  // The name is checked first; a name the bank file cannot hold is refused, with the Name field's
  // line number added to the message.
  try {
    snapshotnames::check(newName);
  } catch (const std::runtime_error& refused) {
    throw std::runtime_error(refused.what() + std::string(" at line ") +
                             std::to_string(nameField.line));
  }
  // The signature and user numbers are read as 32-bit words. Values written as unsigned, as
  // formatSnapshots writes them, come back as the same bits in int32_t.
  const auto newSignature = static_cast<int32_t>(toWord32(head.field("Signature")));
  std::array<int32_t, 3> newUser{};
  for (size_t i = 0; i < newUser.size(); ++i)
    newUser[i] = static_cast<int32_t>(toWord32(head.field("User" + std::to_string(i + 1))));
  const int32_t count = toInt32(head.field("Parameters"));

  std::vector<std::unique_ptr<AbstractVariable>> variables;
  // The reservation is clamped to 0..65536, so a negative or huge Parameters count cannot request
  // a vast allocation. The loop still runs count times, and a negative count reads no sections.
  variables.reserve(static_cast<size_t>(std::clamp(count, 0, 1 << 16)));
  // Kept from one parameter section to the next.
  std::string paramName;
  BasicParser::Section param;
  std::vector<std::string_view> parts;
  for (int32_t j = 1; j <= count; ++j) {
    // Builds the section name, for example Snap.Param2 for the second parameter of Snap, the form
    // serialize writes after its "[".
    paramName.assign(newName).append(".Param");
    numtext::appendInteger(paramName, j);
    parser.read(paramName, param);
    const std::string varName(param.field("Name").value);
    const BasicParser::Field& type = param.field("Type");
    const BasicParser::Field& subType = param.field("SubType");
    const BasicParser::Field& marked = param.field("Marked");
    const BasicParser::Field& id = param.field("Id");
    const BasicParser::Field& channel = param.field("Channel");
    const BasicParser::Field& rangeField = param.field("Range");
    const BasicParser::Field& value = param.field("Value");
    // Every kind carries a range, roots and status included. A range such as 0 : 8 gives two
    // parts; a range with no ':' or several is refused with its line.
    BasicParser::split(rangeField.value, ':', parts);
    if (parts.size() != 2)
      throw std::runtime_error("invalid range at line " + std::to_string(rangeField.line));
    const BasicParser::Field lower{parts[0], rangeField.line};
    const BasicParser::Field upper{parts[1], rangeField.line};

    // In master mode, integer and real entries need a slider; with no sliders callback, every such
    // entry is skipped.
    const int32_t kind = toInt32(type);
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
      variables.push_back(std::make_unique<IntegerNumber>(varName, toInt32(channel), toInt32(lower),
                                                          toInt32(upper), toInt32(value)));
      break;
    case KIND_REAL:
      variables.push_back(std::make_unique<RealNumber>(varName, toInt32(channel), toFloat(lower),
                                                       toFloat(upper), toFloat(value)));
      break;
    // In master mode, status, root and user entries from the file are dropped, so the only status
    // variables are the generated _mastergui ones below. continue skips that slider step, which
    // only integers and reals reach.
    case KIND_STATUS:
      if (!master) {
        auto status = std::make_unique<StatusValue>(
            varName, toFloat(value), static_cast<enum subType>(toInt32(subType)), toWord32(id));
        status->marked = toInt32(marked) != 0;
        variables.push_back(std::move(status));
      }
      continue;
    case KIND_ROOT:
      if (!master)
        variables.push_back(std::make_unique<RootVariable>(varName, toInt32(upper)));
      continue;
    case KIND_USER:
      if (!master)
        variables.push_back(std::make_unique<UserVariable>(varName, toInt32(value)));
      continue;
    // Entries of unknown kind are skipped without error.
    default:
      continue;
    }
    // In master mode, each kept integer or real is followed by a slider status with the same value
    // and the callback's control id: gain is followed by gain_mastergui.
    if (slider)
      variables.push_back(std::make_unique<StatusValue>(varName + "_mastergui", toFloat(value),
                                                        SUBTYPE_SLIDER, *slider));
  }

  // Assigned only once every section has been read; nothing above has touched the snapshot, so a
  // throw there leaves it unchanged.
  name = newName;
  m_signature = newSignature;
  m_user = newUser;
  elements = std::move(variables);
}
