#pragma once

#include <iosfwd>
#include <string>

class BaseDialog;
class VirtualMachine;
class VorlaControlParser;
namespace antlr {
class ASTFactory;
}

// Sets a new parser up the way every compile does: factory, registered as the
// "MyAST" node factory, becomes its tree factory; the control-id counters
// start their blocks (1, 20001, 30001, 40001, 60001, 70001); masterGui false.
void prepareParser(VorlaControlParser& parser, antlr::ASTFactory& factory);

// Compiles the document file at path into machine and the hidden panel dialog
// the way a Run does: lexer, parser prepared as above, then the start rule. A file that
// cannot be opened reads as an empty document. The first compile error is
// thrown (antlr::ANTLRException); what was built before it stays.
void compileDocument(const std::string& path, BaseDialog* dialog, VirtualMachine* machine);
// The same over the bytes of a stream.
void compileStream(std::istream& input, BaseDialog* dialog, VirtualMachine* machine);
