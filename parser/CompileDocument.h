#pragma once

#include <string>

class BaseDialog;
class VirtualMachine;

// Compiles the document file at path into machine and the hidden panel dialog
// the way a Run does: lexer, parser with the "MyAST" node factory, control-id
// counters at the starts of their blocks, then the start rule. A file that
// cannot be opened reads as an empty document. The first compile error is
// thrown (antlr::ANTLRException); what was built before it stays.
void compileDocument(const std::string& path, BaseDialog* dialog, VirtualMachine* machine);
