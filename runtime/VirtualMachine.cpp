/*
 * Keeps a document's variables, control bindings, callbacks and prepared statements, and turns its
 * sendable variables into wire messages. syncVars filters the table and checks the connection. It
 * then either sends one 12-byte packet per variable through packetFor, or sorts them by channel
 * and packs every value into one block. Lookups and registrations throw std::runtime_error on a
 * missing or duplicate id or name. Prepared forms are cached by statement address and entry.
 */
#include "VirtualMachine.h"

#include "SocketIPC.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {
const char* const SEND_ERROR = "IPC error during data send";
} // namespace

uint32_t wireValue(const AbstractVariable& var) {
  // Integers go through long and are then cut to 32 bits; every other kind sends its float bits.
  if (var.kind == KIND_INTEGER)
    return wire::intBits(static_cast<int32_t>(static_cast<long>(var)));
  return wire::floatBits(static_cast<float>(var));
}

VirtualMachine::VirtualMachine(std::string name_)
    : VirtualMachine(std::move(name_), SocketIPC::instance()) {}

VirtualMachine::VirtualMachine(std::string name_, SocketIPC* socket_)
    : name(std::move(name_)), socket(socket_) {}

VirtualMachine::~VirtualMachine() = default;

void VirtualMachine::addVar(const std::string& varName, std::unique_ptr<AbstractVariable>&& var) {
  // insert moves var only when it stores it, so on this throw the caller still owns it.
  if (!variables.insert(varName, var))
    throw std::runtime_error("identifier '" + varName + "' already used");
}

AbstractVariable* VirtualMachine::getVar(const std::string& varName) const {
  AbstractVariable* var = variables.find(varName);
  if (!var)
    throw std::runtime_error("identifier '" + varName + "' not found");
  return var;
}

void VirtualMachine::addControlVar(int id, const std::string& varName) {
  if (!controlVars.emplace(id, varName).second)
    throw std::runtime_error("control id '" + varName + "' already used");
}

std::string VirtualMachine::getControlVar(int id) const {
  const auto it = controlVars.find(id);
  if (it == controlVars.end())
    throw std::runtime_error("control id '" + std::to_string(id) + "' not found");
  return it->second;
}

StatementList VirtualMachine::addCallback(int id, StatementList list) {
  return callbacks.try_emplace(id, std::move(list)).first->second;
}

StatementList VirtualMachine::getCallback(int id) const {
  const auto it = callbacks.find(id);
  if (it == callbacks.end())
    throw std::runtime_error("callback " + std::to_string(id) + " not found");
  return it->second;
}

void VirtualMachine::user(int index, long value) {
  if (index < 0 || index > 2)
    throw std::runtime_error("invalid user parameter number");
  users[static_cast<size_t>(index)] = value;
}

std::vector<AbstractVariable*> VirtualMachine::getTable() const { return variables.list(); }

dataPacket VirtualMachine::packetFor(const AbstractVariable& var) const {
  dataPacket packet{};
  packet.channel = static_cast<int32_t>(var.channel);
  packet.value = wireValue(var);
  // The long signature keeps only its low 32 bits.
  packet.signature = static_cast<uint32_t>(signature);
  return packet;
}

void VirtualMachine::syncVars(bool block, const std::string& blockName) {
  std::vector<AbstractVariable*> sendable = getTable();
  sendable.erase(std::remove_if(sendable.begin(), sendable.end(),
                                [](const AbstractVariable* var) { return !var->isSendable(); }),
                 sendable.end());
  // Nothing to send is no error, even when unconnected.
  if (sendable.empty())
    return;
  // Unconnected, the sends would write nothing and report no error.
  if (!socket->isConnected())
    throw std::runtime_error("IPC system non connected");
  if (block)
    syncBlock(std::move(sendable), blockName);
  else
    syncSingle(sendable);
}

void VirtualMachine::syncSingle(const std::vector<AbstractVariable*>& sendable) {
  for (const AbstractVariable* var : sendable)
    if (socket->send(packetFor(*var)))
      throw std::runtime_error(SEND_ERROR);
}

void VirtualMachine::syncBlock(std::vector<AbstractVariable*> sendable,
                               const std::string& blockName) {
  // std::sort is not stable, so variables that share a channel have no fixed order among
  // themselves.
  std::sort(
      sendable.begin(), sendable.end(),
      [](const AbstractVariable* a, const AbstractVariable* b) { return a->channel < b->channel; });
  // Four little-endian bytes per value: three variables make a 12-byte array.
  std::vector<unsigned char> values(4 * sendable.size());
  for (size_t i = 0; i < sendable.size(); ++i)
    wire::putLE32(values.data() + 4 * i, wireValue(*sendable[i]));
  // Each user number keeps only its lowest byte: 300 becomes 44, and -1 becomes 255.
  const auto low8 = [](long v) { return static_cast<unsigned char>(v & 0xFF); };
  if (socket->send(static_cast<unsigned>(signature), values.data(),
                   static_cast<unsigned>(sendable.size()), wxString::FromUTF8(blockName),
                   low8(users[0]), low8(users[1]), low8(users[2])))
    throw std::runtime_error(SEND_ERROR);
}

size_t VirtualMachine::PreparedKeyHash::operator()(const PreparedKey& key) const {
  return std::hash<const MyAST*>()(key.first) ^ static_cast<size_t>(key.second);
}

PreparedStatement* VirtualMachine::findPrepared(const MyAST* statement, int entry) const {
  const auto it = prepared.find(PreparedKey(statement, entry));
  return it == prepared.end() ? nullptr : it->second.code.get();
}

PreparedStatement& VirtualMachine::keepPrepared(const RefMyAST& statement, int entry,
                                                std::unique_ptr<PreparedStatement> code) {
  // operator[] makes an empty slot for a new key; for an existing key the earlier code is
  // destroyed and replaced. Holding tree keeps the address used in the key from being reused.
  Prepared& slot = prepared[PreparedKey(statement.get(), entry)];
  slot.tree = statement;
  slot.code = std::move(code);
  return *slot.code;
}
