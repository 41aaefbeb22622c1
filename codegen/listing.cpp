// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Listing statements: they write a pseudo-assembly outline of a loop or a procedure, with
// numbered labels and jumps, into the output file and run their body exactly once, in place.
// Nothing repeats, tests or jumps at run time.
#include "codegen/engine.h"

namespace engine {

namespace {

// "L<n>" with the following label number. Labels are growing strings, so L100 and on are fine.
std::string MakeLabel(TCodeGenerator* This) {
  FormatMessage(This, "L%i", This->LabelCount);
  ++This->LabelCount;
  return This->MsgBuf;
}

void WriteText(TCodeGenerator* This, const std::string& text) {
  if (This->ofd && !text.empty()) This->ofd->WriteText(text.c_str());
}

// The label and a colon; the following listing line continues the same output line.
void WriteLabel(TCodeGenerator* This, const std::string& label) { WriteText(This, label + ":"); }

void WriteTabbed(TCodeGenerator* This, const std::string& text) { WriteText(This, "\t" + text); }

void WriteListingLine(TCodeGenerator* This, const std::string& text) {
  WriteText(This, "\t" + text + "\n");
}

// The bottom of a loop: the jump back to its top, then its exit label.
void CloseLoop(TCodeGenerator* This, const std::string& top, const std::string& exit) {
  WriteListingLine(This, "JMP " + top);
  WriteLabel(This, exit);
}

// One "name : type ;" pair of a declaration.
void WriteDeclaredName(TCodeGenerator* This, const std::string& name) {
  WriteTabbed(This, name + ":");
  RequireChar(This, ':');
  ReadWord(This);
  WriteListingLine(This, TokenText(This) + ";");
}

}  // namespace

// loop -> "loop" statements "end"
void RunLoop(TCodeGenerator* This) {
  RequireWord(This, "LOOP");
  const std::string top = MakeLabel(This);
  const std::string exit = MakeLabel(This);
  WriteLabel(This, top);
  RunStatements(This, exit);
  RequireWord(This, "END");
  CloseLoop(This, top, exit);
}

// while -> "while" condition statements "end"; the condition is evaluated and not used
void RunWhile(TCodeGenerator* This) {
  const std::string top = MakeLabel(This);
  const std::string exit = MakeLabel(This);
  WriteLabel(This, top);
  ParseCondition(This);
  WriteListingLine(This, "JEQ " + exit);
  RunStatements(This, exit);
  RequireWord(This, "END");
  CloseLoop(This, top, exit);
}

// repeat -> "repeat" statements "until" condition
void RunRepeat(TCodeGenerator* This) {
  const std::string top = MakeLabel(This);
  const std::string exit = MakeLabel(This);
  WriteLabel(This, top);
  RunStatements(This, exit);
  RequireWord(This, "until");
  ParseCondition(This);
  CloseLoop(This, top, exit);
}

// for -> "for" name "=" sum "to" sum "begin" statements "end" ";"
void RunFor(TCodeGenerator* This) {
  RequireWord(This, "FOR");
  const std::string top = MakeLabel(This);
  const std::string exit = MakeLabel(This);
  ReadWord(This);  // the loop variable, not used
  RequireChar(This, '=');
  ParseSum(This);
  This->ForStart = This->Acc;
  ReadWord(This);
  RequireWord(This, "TO");
  ParseSum(This);  // the end value, not used
  WriteLabel(This, top);
  WriteListingLine(This, "CMP EDX, ECX");
  WriteListingLine(This, "JQ " + exit);
  ReadWord(This);
  This->Trace("Process BEGIN");
  RequireWord(This, "BEGIN");
  RunStatements(This, exit);
  This->Trace("Process END");
  RequireWord(This, "END");
  WriteListingLine(This, "INC  ECX");
  CloseLoop(This, top, exit);
  RequireChar(This, ';');
}

// do -> "do" sum statements ("end" | "else" | "until")
void RunDo(TCodeGenerator* This) {
  ParseSum(This);  // the count, not used
  WriteListingLine(This, "MOV ECX, EAX");
  const std::string top = MakeLabel(This);
  WriteLabel(This, top);
  const std::string exit = MakeLabel(This);
  RunStatements(This, exit);
  WriteListingLine(This, "LOOP " + top);
  WriteLabel(This, exit);
}

// break -> "break"; a jump to the innermost loop's exit, without a label outside a loop body
void RunBreak(TCodeGenerator* This, const std::string& exitLabel) {
  WriteListingLine(This, "JMP " + exitLabel);
}

// return -> "return" condition ";"
void RunReturn(TCodeGenerator* This) {
  RequireWord(This, "return");
  ParseCondition(This);
  RequireChar(This, ';');
  WriteListingLine(This, "ret");
}

// var -> "var" { name ":" type ";" }; the first token that is no plain word ends it
void RunVar(TCodeGenerator* This) {
  RequireWord(This, "VAR");
  ReadToken(This);
  while (This->TokenKind == TTokenKind::Word) {
    WriteDeclaredName(This, TokenText(This));
    RequireChar(This, ';');
    ReadToken(This);
  }
}

// label, constant, type, procedure: the keyword alone
void SkipDeclarationWord(TCodeGenerator* This) { ReadToken(This); }

// function -> "function" name "(" [ name ":" type { ";" name ":" type } [";"] ] ")" ":" type
//             { var | "begin" statements } "end" ";"
// The parameters are read as var declarations. The body runs once, where it stands; no
// callable is created.
void RunFunction(TCodeGenerator* This) {
  RequireWord(This, "FUNCTION");
  ReadToken(This);
  const std::string name = TokenText(This);
  WriteListingLine(This, name + " PROC stdcall near");
  if (This->CurChar == '(') {
    ReadChar(This);
    SkipBlanks(This);
    // Every pass consumes a name, a ':' and a type, or ends the run with an error.
    while (This->CurChar != ')') {
      ReadToken(This);
      if (This->TokenKind != TTokenKind::Word) ReportExpected(This, ")");
      WriteDeclaredName(This, TokenText(This));
      if (This->CurChar == ';')
        RequireChar(This, ';');
      else if (This->CurChar != ')')
        ReportExpected(This, ")");
    }
  }
  // One character, the ')' or whatever stands there without parentheses.
  ReadChar(This);
  SkipBlanks(This);
  RequireChar(This, ':');
  ReadWord(This);  // the result type, not used
  ReadToken(This);
  while (This->TokenKind != TTokenKind::End) {
    const ScopeGuard scope(This);
    if (This->TokenKind == TTokenKind::Var) {
      RunVar(This);
    } else {
      This->Trace("Process BEGIN");
      RequireWord(This, "BEGIN");
      RunStatements(This, std::string());
    }
  }
  RequireChar(This, ';');
  WriteListingLine(This, name + " endp");
  ReadToken(This);
}

}  // namespace engine
