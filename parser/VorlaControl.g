// The control language: parser first, then lexer, one shared vocabulary.
// runantlr generates VorlaControlParser, VorlaControlLexer and
// VorlaControlParserTokenTypes into the build folder.

header "pre_include_hpp" {
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "CompileError.h"
#include "ControlToken.h"
#include "Keyword.h"
#include "MyAST.h"

class BaseDialog;
class GUIParameters;
class VirtualMachine;
}

header "post_include_cpp" {
#include <wx/defs.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "BaseDialog.h"
#include "GUIParameters.h"

#include "CompileError.h"
#include "ControlRule.h"
#include "CycleAST.h"
#include "DataTable.h"
#include "MasterPanel.h"
#include "NameCheck.h"
#include "NestingLevel.h"
#include "NumberToken.h"
#include "VariableDeclaration.h"
#include "WindowExtent.h"
}

options {
  language = "Cpp";
}

class VorlaControlParser extends Parser;

options {
  k = 3;
  buildAST = true;
  defaultErrorHandler = false;
  ASTLabelType = "RefMyAST";
  exportVocab = VorlaControlParser;
}

// The token types in the order of the language's vocabulary (4 to 73).
tokens {
  "mastergui"; "datatable"; LCURLY; RCURLY; "signature"; ASSIGN; NATURAL; SEMI;
  LITERAL_user1 = "user1"; LITERAL_user2 = "user2"; LITERAL_user3 = "user3";
  "real"; ID; "mskip"; "vector"; "int"; "channel";
  LSQUARE; COLON; RSQUARE; MINUS; PERIOD; "step"; "window"; STRING_LITERAL;
  "page"; "hframe"; "vframe"; "expand"; "stretch"; "center"; "left"; "right";
  "vslider"; "hslider"; "id"; "button"; "text"; "combo"; "keyboard"; "base";
  "notes"; "breakpoints"; "refresh"; "envelope"; COMMA; "while"; LPAREN; RPAREN;
  "if"; LESSTHAN; GREATERTHAN; EQUALTO; LESSEQUALTHAN; GREATEREQUALTHAN;
  DIFFERENTTO; PLUS; TIMES; DIVIDE; "sin"; "cos"; "tan"; "sqrt"; WS_; SL_COMMENT;
  MODULUS; AT_CHAR; CHAR_LITERAL; ESC; DIGIT;
}

{
public:
  int sliderId = 1;         // id of the next slider (1 to 10000)
  int buttonId = 20001;     // id of the next button (20001 to 30000)
  int comboId = 30001;      // id of the next combo box (30001 to 40000)
  int keyboardId = 40001;   // id of the next keyboard (40001 to 50000)
  int envelopeId = 60001;   // id of the next envelope (60001 to 70000)
  int textId = 70001;       // id of the next text box (70001 to 80000)
  bool masterGui = false;   // the document begins with "mastergui"
  std::vector<long> usedChannels; // channels bound so far, in order
  std::unordered_set<long> usedChannelSet; // the same channels, for lookups

  // Binds channel to one variable of this document: a channel bound before
  // stops the compile with "channel already used C" at the token at.
  void bindChannel(const antlr::RefToken& at, long channel) {
    if (!usedChannelSet.insert(channel).second)
      throw CompileError(at, "channel already used " + std::to_string(channel));
    usedChannels.push_back(channel);
  }

  // A copy of text without the leading and trailing characters in set.
  static std::string trim(const std::string& text, const char* set) {
    const auto first = text.find_first_not_of(set);
    if (first == std::string::npos)
      return std::string();
    return text.substr(first, text.find_last_not_of(set) - first + 1);
  }

private:
  int nesting = 0; // open frames, parentheses, brackets, operator chains and bodies
}

// ---------------------------------------------------------------------------
// Start, data table and declarations

// program: "mastergui" datatable EOF | (datatable)? window EOF
program[BaseDialog* dialog, VirtualMachine* machine]
  : "mastergui" { masterGui = true; dialog->MasterGUI(true); } datatable[dialog, machine] EOF
  | ( datatable[dialog, machine] )? window[dialog, machine] EOF
  ;

// datatable: "datatable" "{" (tableModifier)* (declaration)* "}"
datatable[BaseDialog* dialog, VirtualMachine* machine]
  : "datatable"^ LCURLY ( tableModifier[machine] )* ( declaration[dialog, machine] )* RCURLY
    {
      if (masterGui) {
        dialog->setTitle(_("Master GUI"));
        dialog->SetSize(600, 600);
        dialog->SetSizeHints(600, 600);
      }
    }
  ;

// tableModifier: ("signature" | "user1" | "user2" | "user3") "=" NATURAL ";"
tableModifier[VirtualMachine* machine]
{
  int user = 0; // 0: the signature
}
  : ( "signature" | "user1" { user = 1; } | "user2" { user = 2; } | "user3" { user = 3; } )
    ASSIGN n:NATURAL SEMI { dataTable::modifier(*machine, user, n); }
  ;

// declaration: "real" ID range "=" real (scalarChannel)? ("mskip")? ";"
//            | "int" ID intRange "=" integer (scalarChannel)? ("mskip")? ";"
//            | "vector" NATURAL "real" ID range "=" real (vectorialChannel)? ("mskip")? ";"
//            | "vector" NATURAL "int" ID intRange "=" integer (vectorialChannel)? ("mskip")? ";"
declaration[BaseDialog* dialog, VirtualMachine* machine]
{
  VariableDeclaration declared;
  std::pair<float, float> realBounds;
  std::pair<long, long> intBounds;
  float realDefault = 0.0f;
  long intDefault = 0;
  long declaredChannel = -1;
  long step = 1;
  antlr::RefToken size; // a vector's dimension
}
  : ( "real" realName:ID realBounds = range ASSIGN realDefault = real
      ( declaredChannel = scalarChannel )?
      { declared.real(realName, realBounds, realDefault); }
    | "int" intName:ID intBounds = intRange ASSIGN intDefault = integer
      ( declaredChannel = scalarChannel )?
      { declared.integer(intName, intBounds, intDefault); }
    | "vector" realSize:NATURAL "real" realVector:ID realBounds = range ASSIGN realDefault = real
      ( declaredChannel = vectorialChannel[step] )?
      { declared.real(realVector, realBounds, realDefault); size = realSize; }
    | "vector" intSize:NATURAL "int" intVector:ID intBounds = intRange ASSIGN intDefault = integer
      ( declaredChannel = vectorialChannel[step] )?
      { declared.integer(intVector, intBounds, intDefault); size = intSize; }
    )
    ( "mskip" { declared.skip = true; } )? SEMI
    {
      declared.channel = declaredChannel;
      declared.step = step;
      declared.vector = size != antlr::nullToken;
      if (declared.vector)
        declared.dimension = numberToken::toInteger(size);
      declared.check();
      declared.create(*machine, [this, &declared](long element) {
        bindChannel(declared.name, element);
      });
      if (masterGui && !declared.skip) {
        if (declared.isReal)
          masterPanel::generate(dialog, *machine, *getASTFactory(), sliderId, declared,
                                realBounds.first, realBounds.second, realDefault);
        else
          masterPanel::generate(dialog, *machine, *getASTFactory(), sliderId, declared,
                                static_cast<double>(intBounds.first),
                                static_cast<double>(intBounds.second),
                                static_cast<double>(intDefault));
      }
    }
  ;

// scalarChannel: "channel" NATURAL
scalarChannel returns [long channel = -1]
  : "channel" n:NATURAL
    {
      channel = numberToken::toInteger(n);
      bindChannel(n, channel);
    }
  ;

// vectorialChannel: "channel" NATURAL (stepCh)?
vectorialChannel[long& step] returns [long channel = -1]
  : "channel" n:NATURAL { channel = numberToken::toInteger(n); }
    ( step = stepCh )?
  ;

// stepCh: "step" NATURAL
stepCh returns [long step = 1]
  : "step" n:NATURAL
    {
      step = numberToken::toInteger(n);
      if (step <= 0)
        throw CompileError(n, "invalid step specified" + std::to_string(step));
    }
  ;

// ---------------------------------------------------------------------------
// Value rules

// intRange: "[" integer ":" integer "]"
intRange returns [std::pair<long, long> bounds]
{
  long lower = 0;
  long upper = 0;
}
  : LSQUARE lower = integer COLON upper = integer RSQUARE { bounds = {lower, upper}; }
  ;

// range: "[" real ":" real "]"
range returns [std::pair<float, float> bounds]
{
  float lower = 0.0f;
  float upper = 0.0f;
}
  : LSQUARE lower = real COLON upper = real RSQUARE { bounds = {lower, upper}; }
  ;

// integer: ("-")? NATURAL
integer returns [long value = 0]
{
  bool negative = false;
}
  : ( MINUS^ { negative = true; } )? n:NATURAL
    {
      value = numberToken::toInteger(n);
      if (negative)
        value = -value;
    }
  ;

// real: ("-")? NATURAL ("." NATURAL)?
real returns [float value = 0.0f]
{
  bool negative = false;
}
  : ( MINUS^ { negative = true; } )? whole:NATURAL ( PERIOD fraction:NATURAL )?
    {
      value = numberToken::toReal(whole, fraction);
      if (negative)
        value = -value;
    }
  ;

// ---------------------------------------------------------------------------
// Window, pages and frames

// window: "window" STRING_LITERAL intRange "{" pages "}"
window[BaseDialog* dialog, VirtualMachine* machine]
{
  std::pair<long, long> size;
}
  : "window"^ title:STRING_LITERAL size = intRange LCURLY pages[dialog, machine] RCURLY
    {
      dialog->setTitle(wxString::FromUTF8(trim(title->getText(), "\"")));
      const int width = windowExtent(size.first);
      const int height = windowExtent(size.second);
      dialog->SetSize(width, height);
      dialog->SetSizeHints(width, height);
    }
  ;

// pages: (page)*
pages[BaseDialog* dialog, VirtualMachine* machine]
  : ( page[dialog, machine] )*
  ;

// page: "page" STRING_LITERAL "{" frames "}"
page[BaseDialog* dialog, VirtualMachine* machine]
{
  auto* const pageWindow = new wxPanel(dialog->getBook(), wxID_ANY, wxDefaultPosition,
                                       wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
  GUIParameters parameters(pageWindow, dialog);
  // The page owns its sizers from the start, also when the compile stops in it.
  pageWindow->SetSizer(parameters.mainSizer);
}
  : "page"^ title:STRING_LITERAL LCURLY frames[&parameters, machine] RCURLY
    { dialog->addPage(pageWindow, trim(title->getText(), "\"")); }
  ;

// frames: (frame)*
frames[GUIParameters* parameters, VirtualMachine* machine]
  : ( frame[parameters, machine] )*
  ;

// frame: ("hframe" | "vframe") STRING_LITERAL positions "{" panel "}"
frame[GUIParameters* parameters, VirtualMachine* machine]
{
  const NestingLevel level(nesting, LT(1));
  int flags = wxALL;
  int proportion = 0;
  bool vertical = false;
}
  : ( "hframe"^ | "vframe"^ { vertical = true; } ) label:STRING_LITERAL
    positions[&flags, &proportion]
    {
      // Words may ask for an alignment that the enclosing sizer ignores (along
      // an hframe, beside "expand", centre with right): the toolkit lays such
      // an item out all the same, but would assert.
      wxSizerFlags::DisableConsistencyChecks();
      const std::string text = trim(label->getText(), "\"");
      parameters->allocSizer(proportion, vertical, !text.empty(), flags, text);
    }
    LCURLY panel[parameters, machine] RCURLY
  ;

// positions: (position)*
positions[int* flags, int* proportion]
  : ( position[flags, proportion] )*
  ;

// position: "expand" | "stretch" | "center" | "left" | "right"
position[int* flags, int* proportion]
  : "expand" { *flags |= wxEXPAND; }
  | "stretch" { *proportion = 1; }
  | "center" { *flags |= wxALIGN_CENTER_HORIZONTAL; }
  | "left"
  | "right" { *flags |= wxALIGN_RIGHT; }
  ;

// panel: frames controls
panel[GUIParameters* parameters, VirtualMachine* machine]
  : frames[parameters, machine] controls[parameters, machine]
  ;

// controls: (control)*, then the frame whose body this is ends
controls[GUIParameters* parameters, VirtualMachine* machine]
  : ( control[parameters, machine] )* { parameters->sizers.pop(); }
  ;

// ---------------------------------------------------------------------------
// Controls

// control: ("vslider" | "hslider") STRING_LITERAL "id" ID range "=" real "{" callback "}"
//        | "button" STRING_LITERAL "{" callback "}"
//        | "text" STRING_LITERAL "id" ID range "=" real "{" callback "}"
//        | "combo" STRING_LITERAL "id" ID textList "=" integer "{" callback "}"
//        | "keyboard" STRING_LITERAL "id" ID range "base" NATURAL "notes" NATURAL
//            "breakpoints" bkpList "{" callback "}" ("refresh" "{" callback "}")?
//        | "envelope" STRING_LITERAL "id" ID segmentList "=" NATURAL "{" callback "}"
control[GUIParameters* parameters, VirtualMachine* machine]
{
  ControlRule rule(parameters, machine);
  StatementList statements;
  StatementList refreshStatements;
  std::vector<std::string> items;
  std::vector<long> keys;
  std::vector<float> values;
  std::vector<float> levels;
  std::vector<long> times;
  std::pair<float, float> bounds;
  float realDefault = 0.0f;
  long intDefault = 0;
  bool horizontal = false;
}
  : ( "vslider"^ | "hslider"^ { horizontal = true; } ) sliderLabel:STRING_LITERAL
    "id" sliderName:ID bounds = range ASSIGN realDefault = real
    { rule.declareSlider(sliderName, sliderId, bounds, realDefault); }
    LCURLY callback[statements, machine] RCURLY
    {
      rule.buildSlider(horizontal, trim(sliderLabel->getText(), "\""), statements);
      ++sliderId;
    }
  | "button"^ buttonLabel:STRING_LITERAL LCURLY callback[statements, machine] RCURLY
    {
      rule.buildButton(buttonLabel, buttonId, statements);
      ++buttonId;
    }
  | "text"^ textLabel:STRING_LITERAL "id" textName:ID bounds = range ASSIGN realDefault = real
    { rule.declareText(textName, textId, bounds, realDefault); }
    LCURLY callback[statements, machine] RCURLY
    {
      rule.buildText(trim(textLabel->getText(), "\""), statements);
      ++textId;
    }
  | "combo"^ comboLabel:STRING_LITERAL "id" comboName:ID textList[items]
    ASSIGN intDefault = integer
    { rule.declareCombo(comboName, comboId, items, intDefault); }
    LCURLY callback[statements, machine] RCURLY
    {
      rule.buildCombo(trim(comboLabel->getText(), "\""), statements);
      ++comboId;
    }
  | "keyboard"^ keyboardLabel:STRING_LITERAL "id" keyboardName:ID bounds = range
    "base" base:NATURAL "notes" notes:NATURAL
    { rule.declareKeyboard(keyboardName, keyboardId, bounds, base, notes); }
    "breakpoints" bkpList[keys, values] LCURLY callback[statements, machine] RCURLY
    ( "refresh" LCURLY callback[refreshStatements, machine] RCURLY )?
    {
      rule.buildKeyboard(trim(keyboardLabel->getText(), "\""), keys, values, statements,
                         refreshStatements);
      ++keyboardId;
    }
  | "envelope"^ envelopeLabel:STRING_LITERAL "id" envelopeName:ID segmentList[levels, times]
    ASSIGN sustain:NATURAL
    { rule.declareEnvelope(envelopeName, envelopeId, levels, sustain); }
    LCURLY callback[statements, machine] RCURLY
    {
      rule.buildEnvelope(trim(envelopeLabel->getText(), "\""), levels, times, statements);
      ++envelopeId;
    }
  ;

// textList: "[" item ("," item)* "]"
textList[std::vector<std::string>& items]
  : LSQUARE item[items] ( COMMA item[items] )* RSQUARE
  ;

// item: STRING_LITERAL
item[std::vector<std::string>& items]
  : s:STRING_LITERAL { items.push_back(s->getText()); }
  ;

// bkpList: "[" bkpItem ("," bkpItem)* "]"
bkpList[std::vector<long>& keys, std::vector<float>& values]
  : LSQUARE bkpItem[keys, values] ( COMMA bkpItem[keys, values] )* RSQUARE
  ;

// bkpItem: NATURAL "=" real
bkpItem[std::vector<long>& keys, std::vector<float>& values]
{
  float value = 0.0f;
}
  : key:NATURAL ASSIGN value = real
    {
      keys.push_back(numberToken::toInteger(key));
      values.push_back(value);
    }
  ;

// segmentList: "[" real ("," segmentItem)+ "]"
segmentList[std::vector<float>& levels, std::vector<long>& times]
{
  float start = 0.0f;
}
  : LSQUARE start = real { levels.push_back(start); }
    ( COMMA segmentItem[levels, times] )+ RSQUARE
  ;

// segmentItem: NATURAL "," real
segmentItem[std::vector<float>& levels, std::vector<long>& times]
{
  float level = 0.0f;
}
  : time:NATURAL COMMA level = real
    {
      times.push_back(numberToken::toInteger(time));
      levels.push_back(level);
    }
  ;

// ---------------------------------------------------------------------------
// Callback statements

// callback: (statement)*
callback[StatementList& list, VirtualMachine* machine]
  : ( statement[list, machine] )*
  ;

// statement: whileStm | ifStm | assign
statement[StatementList& list, VirtualMachine* machine]
{
  StatementList body;
}
  : whileStm[body, machine]
    { list.push_back(RefMyAST(new CycleAST(RefMyAST(getAST()), body))); }
  | ifStm[body, machine]
    { list.push_back(RefMyAST(new CycleAST(RefMyAST(getAST()), body))); }
  | assign[list, machine]
  ;

// whileStm: "while" "(" bexpr0 ")" whileBody
whileStm[StatementList& body, VirtualMachine* machine]
  : "while"^ LPAREN! bexpr0[machine] RPAREN! whileBody[body, machine]
  ;

// whileBody: "{" (statement)* "}"
whileBody[StatementList& body, VirtualMachine* machine]
  : open:LCURLY! { const NestingLevel level(nesting, open); }
    ( statement[body, machine] )* RCURLY!
  ;

// ifStm: "if" "(" bexpr0 ")" ifBody
ifStm[StatementList& body, VirtualMachine* machine]
  : "if"^ LPAREN! bexpr0[machine] RPAREN! ifBody[body, machine]
  ;

// ifBody: "{" (statement)* "}"
ifBody[StatementList& body, VirtualMachine* machine]
  : open:LCURLY! { const NestingLevel level(nesting, open); }
    ( statement[body, machine] )* RCURLY!
  ;

// assign: assignment
assign[StatementList& list, VirtualMachine* machine]
  : assignment[list, machine] { list.push_back(RefMyAST(getAST())); }
  ;

// assignment: ID "=" expr | indexedFactor "=" expr
assignment[StatementList& list, VirtualMachine* machine]
  : target:ID ASSIGN^ expr[machine] { nameCheck::assignable(machine, target); }
  | indexedFactor[machine] ASSIGN^ expr[machine]
  ;

// ---------------------------------------------------------------------------
// Expressions

// expr: bexpr0 ";"
expr[VirtualMachine* machine]
  : bexpr0[machine] SEMI!
  ;

// bexpr0: expr0 (bexpr1)?
bexpr0[VirtualMachine* machine]
  : expr0[machine] ( bexpr1[machine] )?
  ;

// bexpr1: ("<" | ">" | "==" | "<=" | ">=" | "!=") expr0
bexpr1[VirtualMachine* machine]
  : ( LESSTHAN^ | GREATERTHAN^ | EQUALTO^ | LESSEQUALTHAN^ | GREATEREQUALTHAN^ | DIFFERENTTO^ )
    expr0[machine]
  ;

// expr0: term (expr1)?
expr0[VirtualMachine* machine]
  : term[machine] ( expr1[machine] )?
  ;

// expr1: ("-" | "+") term (expr1)?
expr1[VirtualMachine* machine]
{
  const NestingLevel level(nesting, LT(1));
}
  : ( MINUS^ | PLUS^ ) term[machine] ( expr1[machine] )?
  ;

// term: factor (term1)?
term[VirtualMachine* machine]
  : factor[machine] ( term1[machine] )?
  ;

// termEnd: term
// Called by no rule: a term may thus end at the end of the input, so that a
// value cut off by the end of the document fails as "unexpected end of file"
// where its term ends.
termEnd[VirtualMachine* machine]
  : term[machine]
  ;

// term1: ("*" | "/") factor (term1)?
term1[VirtualMachine* machine]
{
  const NestingLevel level(nesting, LT(1));
}
  : ( TIMES^ | DIVIDE^ ) factor[machine] ( term1[machine] )?
  ;

// factor: real | "(" bexpr0 ")" | funcall | ID | indexedFactor
factor[VirtualMachine* machine]
{
  float number = 0.0f; // checked here, evaluated from its nodes when the callback runs
}
  : number = real
  | open:LPAREN! { const NestingLevel level(nesting, open); } bexpr0[machine] RPAREN!
  | funcall[machine]
  | name:ID { nameCheck::defined(machine, name); }
  | indexedFactor[machine]
  ;

// funcall: ("sin" | "cos" | "tan" | "sqrt") "(" bexpr0 ")"
funcall[VirtualMachine* machine]
  : ( "sin"^ | "cos"^ | "tan"^ | "sqrt"^ ) open:LPAREN { const NestingLevel level(nesting, open); }
    bexpr0[machine] RPAREN!
  ;

// indexedFactor: ID "[" bexpr0 "]"
indexedFactor[VirtualMachine* machine]
  : name:ID^ open:LSQUARE { const NestingLevel level(nesting, open); }
    bexpr0[machine] RSQUARE! { nameCheck::defined(machine, name); }
  ;

// ===========================================================================

class VorlaControlLexer extends Lexer;

options {
  k = 2;
  charVocabulary = '\u0000'..'\u00FF';
  defaultErrorHandler = false;
  caseSensitive = true;
  caseSensitiveLiterals = true;
  importVocab = VorlaControlParser;
}

{
public:
  // Keywords are told by their spelling, not looked up in the literals map.
  int testLiteralsTable(int ttype) const override {
    const int keywordType = keyword::tokenType(text);
    return keywordType != 0 ? keywordType : ttype;
  }

protected:
  // A pooled token of type t at the start of the current token.
  antlr::RefToken makeToken(int t) override {
    antlr::RefToken token(new ControlToken);
    token->setType(t);
    token->setColumn(inputState->tokenStartColumn);
    token->setLine(inputState->tokenStartLine);
    return token;
  }
}

// WS_: tab | line feed | carriage return | blank
WS_
  : ( '\t' | '\n' { newline(); } | '\r' | ' ' )
    { $setType(antlr::Token::SKIP); }
  ;

// SL_COMMENT: "//" (7-bit character but line feed)* line feed
SL_COMMENT
  : "//" ( ~( '\n' | '\u0080'..'\u00FF' ) )* '\n'
    { newline(); $setType(antlr::Token::SKIP); }
  ;

// ID: (letter | "_") (letter | digit | "_")*
ID options { paraphrase = "an identifier"; }
  : ( 'a'..'z' | 'A'..'Z' | '_' ) ( 'a'..'z' | 'A'..'Z' | '_' | '0'..'9' )*
  ;

// NATURAL: (DIGIT)+
NATURAL options { paraphrase = "natural number"; }
  : ( DIGIT )+
  ;

// DIGIT: "0".."9"
protected DIGIT options { paraphrase = "digit"; }
  : '0'..'9'
  ;

// STRING_LITERAL: '"' (ESC | 7-bit character but '"' and '\')* '"'
STRING_LITERAL
  : '"'
    ( ESC
    | '\n' { newline(); }
    | ~( '"' | '\\' | '\n' | '\u0080'..'\u00FF' )
    )*
    '"'
  ;

// CHAR_LITERAL: "'" (ESC | 7-bit character but "'" and '\') "'"
CHAR_LITERAL
  : '\''
    ( ESC
    | '\n' { newline(); }
    | ~( '\'' | '\\' | '\n' | '\u0080'..'\u00FF' )
    )
    '\''
  ;

// ESC: '\' ("n" | "r" | "t" | "b" | "f" | '"' | "'" | '\' | "0".."3" (DIGIT (DIGIT)?)? | "4".."7" (DIGIT)?)
protected ESC
  : '\\'
    ( 'n' | 'r' | 't' | 'b' | 'f' | '"' | '\'' | '\\'
    | '0'..'3'
      ( options { warnWhenFollowAmbig = false; }
      : DIGIT ( options { warnWhenFollowAmbig = false; } : DIGIT )?
      )?
    | '4'..'7' ( options { warnWhenFollowAmbig = false; } : DIGIT )?
    )
  ;

LCURLY options { paraphrase = "'{'"; } : '{' ;
RCURLY options { paraphrase = "'}'"; } : '}' ;
LSQUARE options { paraphrase = "'['"; } : '[' ;
RSQUARE options { paraphrase = "']'"; } : ']' ;
LPAREN options { paraphrase = "'('"; } : '(' ;
RPAREN options { paraphrase = "')'"; } : ')' ;
SEMI options { paraphrase = "';'"; } : ';' ;
COLON options { paraphrase = "':'"; } : ':' ;
COMMA options { paraphrase = "','"; } : ',' ;
PERIOD options { paraphrase = "'.'"; } : '.' ;

ASSIGN options { paraphrase = "="; } : '=' ;
EQUALTO options { paraphrase = "=="; } : "==" ;
LESSTHAN options { paraphrase = "<"; } : '<' ;
LESSEQUALTHAN options { paraphrase = "<="; } : "<=" ;
GREATERTHAN options { paraphrase = ">"; } : '>' ;
GREATEREQUALTHAN options { paraphrase = ">="; } : ">=" ;
DIFFERENTTO options { paraphrase = "!="; } : "!=" ;
PLUS options { paraphrase = "+"; } : '+' ;
MINUS options { paraphrase = "-"; } : '-' ;
TIMES options { paraphrase = "*"; } : '*' ;
DIVIDE options { paraphrase = "/"; } : '/' ;
MODULUS options { paraphrase = "%"; } : '%' ;
AT_CHAR options { paraphrase = "@"; } : '@' ;
