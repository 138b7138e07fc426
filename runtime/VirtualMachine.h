#pragma once

#include "AbstractVariable.h"
#include "MyAST.h"
#include "PreparedStatement.h"
#include "VariableTable.h"
#include "WireFormat.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class SocketIPC;

// Run-time state of one running document: its variables, the variable each
// control edits, each control's callback statements, the data signature and
// the user numbers. Sends its state to the peer through the socket client.
class VirtualMachine {
public:
  // Sends through SocketIPC::instance().
  explicit VirtualMachine(std::string name);
  VirtualMachine(std::string name, SocketIPC* socket);
  virtual ~VirtualMachine();
  VirtualMachine(const VirtualMachine&) = delete;
  VirtualMachine& operator=(const VirtualMachine&) = delete;

  // Takes ownership of var only when the name is new; otherwise throws and
  // leaves var with the caller.
  void addVar(const std::string& name, std::unique_ptr<AbstractVariable>&& var);
  AbstractVariable* getVar(const std::string& name) const;
  // nullptr when missing; no copy of the name is made.
  AbstractVariable* findVar(std::string_view varName) const { return variables.find(varName); }
  // The vector element name + "_" + index, or nullptr.
  AbstractVariable* findElement(std::string_view vectorName, long index) const {
    return variables.findElement(vectorName, index);
  }

  void addControlVar(int id, const std::string& varName);
  std::string getControlVar(int id) const;
  const std::map<int, std::string>& getControlVars() const { return controlVars; }

  // Keeps a list already stored under id; returns the list now stored.
  StatementList addCallback(int id, StatementList list);
  StatementList getCallback(int id) const;
  // Ascending control id.
  const std::map<int, StatementList>& getCallbacks() const { return callbacks; }

  // Sets user number index + 1 (index 0 to 2).
  void user(int index, long value);

  // Every variable once, in the table's iteration order; the machine keeps them.
  std::vector<AbstractVariable*> getTable() const;

  // Sends every sendable value: one block message named name in ascending
  // channel order, or one single-value message per variable in table order.
  void syncVars(bool block, const std::string& name);

  // The single-value message of a sendable variable, with this machine's
  // signature.
  dataPacket packetFor(const AbstractVariable& var) const;

  // The prepared form of statement entered as entry, or nullptr.
  PreparedStatement* findPrepared(const MyAST* statement, int entry) const;
  // Keeps the prepared form and the statement's tree as long as the machine.
  PreparedStatement& keepPrepared(const RefMyAST& statement, int entry,
                                  std::unique_ptr<PreparedStatement> prepared);

  const std::string name; // the document's path
  long signature = 0;
  std::array<long, 3> users{}; // user numbers 1 to 3
  SocketIPC* const socket;     // not owned

private:
  void syncSingle(const std::vector<AbstractVariable*>& sendable);
  void syncBlock(std::vector<AbstractVariable*> sendable, const std::string& blockName);

  using PreparedKey = std::pair<const MyAST*, int>;
  struct PreparedKeyHash {
    size_t operator()(const PreparedKey& key) const;
  };
  struct Prepared {
    RefMyAST tree; // keeps the statement, and so its address, alive
    std::unique_ptr<PreparedStatement> code;
  };

  VariableTable variables;
  std::map<int, StatementList> callbacks;
  std::map<int, std::string> controlVars;
  std::unordered_map<PreparedKey, Prepared, PreparedKeyHash> prepared;
};

// A sendable variable's 32-bit wire word: two's complement for an integer, the
// float bits for a real.
uint32_t wireValue(const AbstractVariable& var);
