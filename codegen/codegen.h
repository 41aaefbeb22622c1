// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// TCodeGenerator: the template-script interpreter. One object holds the whole state of a run: the
// scanner's one character of look-ahead and its current token, the current input and output
// files, the value registers and stack of the expression reader, the macro and function scopes,
// and the directories. The engine's functions (scanner, expressions, statements, expansion, host
// calls) all take the generator as their first argument, named This.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/scopes.h"
#include "codegen/values.h"
#include "files/files.h"

class TCodeGenerator;
class TReferenceCache;

// The kind of the current token: a keyword's index in the keyword table, then the kinds that are
// no keyword. ORDER KEYWORDS: the keyword values stand for the entries of kKeywords in
// scanner.cpp.
enum class TTokenKind : std::uint8_t {
  If = 0, Else, Endif, Do, For, To, While, Repeat, Until, Loop, Break, Begin, End, Program, Var,
  Label, Constant, Type, Procedure, Function, Return, Marker, Fopen, Fclose, LineBreak, Msgbox,
  Include,
  Word = 27,      // any other word
  Integer = 28,   // an integer literal
  NoToken = 255,  // after construction and while template text is copied
};

// A callable a script can call by name.
class TGenCallFunc {
public:
  explicit TGenCallFunc(std::string name) : Name(std::move(name)) {}
  virtual ~TGenCallFunc() = default;
  virtual TCodeValue Call(TCodeGenerator* This) = 0;

  std::string Name;
};

// The longest text a run may make (a macro's text, a value, a token, a reference's name): a
// longer one is the script error "Text too long". Far beyond any template, and small enough that
// a few texts of that length fit in memory.
constexpr std::size_t kMaxTextLength = std::size_t{256} << 20;

// Size of a host call's result buffer, terminating zero included.
constexpr std::size_t kHostResultSize = 260;
// A host callback: user data, one argument text per argument (missing ones read as empty texts),
// a result buffer of kHostResultSize characters. True when it wrote a result text.
using TExtCallProc = bool (*)(std::uint32_t userData, const char** args, char* result);

// A host function: a callback of the program that scripts call by name. Call reads the argument
// list from the script and hands the callback one text per argument.
class TExtCallFunc : public TGenCallFunc {
public:
  TExtCallFunc(std::string name, TExtCallProc proc, std::uint32_t userData)
      : TGenCallFunc(std::move(name)), Proc(proc), UserData(userData) {}
  TCodeValue Call(TCodeGenerator* This) override;

  TExtCallProc Proc;
  std::uint32_t UserData;
};

// A text function: a script function of text arguments that gives a text. The engine reads the
// arguments and hands the function their texts, as many as it was registered with; it never sees
// the script.
using TTextFunction = std::function<std::string(std::span<const std::string> arguments)>;

// Openers: the opened file, or null when it cannot be opened.
using TOpenInput = std::function<std::unique_ptr<MIFile>(const char* path)>;
using TOpenOutput = std::function<std::unique_ptr<MOFile>(const char* path)>;

// A macro that an assignment "NAME = NAME + ..." grows in place while its terms are read: the
// macro is not copied unless a call among the terms might change it (Keep, which keeps its text).
struct TAppendBase {
  const std::string& Name;
  std::string Text;   // the macro's text when it was read, once Kept
  bool Kept = false;
  void Keep(TCodeGenerator* This);
};

// Where a script included the one that runs now: the including script and its line.
struct TIncludeSite {
  std::string FileName;
  int Line = 0;
};

class TCodeGenerator {
public:
  TCodeGenerator();
  ~TCodeGenerator();
  TCodeGenerator(const TCodeGenerator&) = delete;
  TCodeGenerator& operator=(const TCodeGenerator&) = delete;

  // Runs the script name from ScriptDir. A missing script is a message box and a normal return;
  // a script error shows its message, closes the files and raises the host error; so does an
  // allocation that fails. However the run ends, the files are closed with what was written and
  // the trace stream is closed.
  void RunScript(const char* name);

  // Macro scopes.
  void SetMacro(const std::string& name, const std::string& text);  // innermost scope only
  void SetMacro(const std::string& name, std::string&& text);       // text moves into the scope
  bool GetMacro(const std::string& name, std::string& text) const;  // text written only if found
  // The text of the innermost macro of that name, or null; valid while the macro stays and no
  // macro is set.
  const std::string* FindMacro(std::string_view name) const { return LocalValues.FindText(name); }
  bool IsMacro(const std::string& name) const { return FindMacro(name) != nullptr; }
  // Every macro a reference would find now, each name once with the text it would give.
  TStringStringMap VisibleMacros() const;
  // Room for that many more macro names without a growth of the table, for a caller about to set
  // many at once.
  void ReserveMacros(std::size_t names) { LocalValues.Reserve(names); }

  // Function scopes.
  void AddFunction(std::unique_ptr<TGenCallFunc> callable);
  TGenCallFunc* FindFunction(const std::string& name) const;
  void RegisterHostFunction(const std::string& name, TExtCallProc proc, std::uint32_t userData);
  // A script function name(TEXT, ...) of argumentCount arguments, separated by ','. Each argument
  // is read as a text: parts joined by '+', a part being a quoted or '@' word (expanded), a name
  // (its macro's text, or the name itself when it is no macro) or an integer (its digits). Unlike
  // an expression, a text that looks like a number ("1.0", " 2", "") keeps every character.
  void RegisterTextFunction(const std::string& name, std::size_t argumentCount, TTextFunction function);

  // Every block enters and leaves a scope: inline, as most leave one that set nothing.
  void EnterScope() {
    LocalValues.EnterScope();
    FunctionMap.EnterScope();
  }
  void LeaveScope() {
    LocalValues.LeaveScope();
    FunctionMap.LeaveScope();  // destroys the scope's callables
  }

  // Opens name from ScriptDir as the current input; the output file is left as it is.
  bool OpenScript(const char* name);
  // Deletes the input and the output file; the output is closed with what was written so far.
  void CloseFiles();
  // Expands every "@NAME@" of in into out; a missing macro is traced and expands to nothing
  // (with StrictMacros it is a script error).
  bool ExpandMacros(std::string& out, const std::string& in);
  // One line on TraceFile when it is set.
  void Trace(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Ends the run with the script error TEXT at the current line, through the engine's one error
  // path (which adds the line and the file). For host functions whose work failed in a way the
  // run must not go past, such as a copy that did not reach the disk.
  [[noreturn]] void ReportFault(const std::string& text);

  // ---- State of a run (the engine's functions work on these directly) ----
  int CurChar = 0;            // the look-ahead character: 0..255, or kEndOfInput
  std::string Token;          // text of the current token, also receives expansions
  // A keyword, a line break or a marker read by ReadToken is mostly dispatched on its kind alone:
  // its bytes wait here, and go to Token only when someone reads it (engine::TokenText).
  char HeldToken[16] = {};
  std::uint8_t HeldSize = 0;  // 0: Token holds the current token's text
  TTokenKind TokenKind = TTokenKind::NoToken;
  std::unique_ptr<MIFile> ifd;  // current input file
  // The bytes of ifd's buffer ahead of the file (PeekBuffered): the scanner reads its characters
  // from here without a call, and tells the file how far it went (engine::SyncInput) before
  // anything else reads it. All null when there is no view.
  const char* InputStart = nullptr;  // where the view began
  const char* InputNext = nullptr;   // the byte after CurChar
  const char* InputEnd = nullptr;
  std::unique_ptr<MOFile> ofd;  // current output file
  std::FILE* TraceFile = nullptr;  // set by the caller; RunScript closes it when the run ends
  bool TraceLost = false;  // the trace stream failed (a full disk): found when RunScript closes it
  TOpenInput OpenInput = DefaultOpenInput;
  TOpenOutput OpenOutput = DefaultOpenOutput;
  int LabelCount = 0;
  int Line = 0;
  std::string FileName;
  TCodeValueStack ValueStack;
  TMacroScopes LocalValues;    // macro scopes
  TFunctionScopes FunctionMap;  // function scopes
  TCodeValue Acc;
  TCodeValue Operand;
  TCodeValue ForStart;
  bool Cond = false;
  std::string ScriptDir;
  std::string OutputDir;
  std::string MsgBuf;         // formatting buffer of messages, listing lines and labels
  int Depth = 0;              // current nesting of blocks, parentheses, calls and includes
  std::size_t TextLimit = kMaxTextLength;  // lower only where memory is scarcer (the fuzzer)
  // The include statements the current script was reached through, outermost first; a script
  // error names them below its message.
  std::vector<TIncludeSite> Includes;
  TAppendBase* Append = nullptr;  // the assignment that grows a macro in place, while it reads
  // Set by the caller: a reference to a missing macro is the script error
  // "Macro \"NAME\" not found" instead of an empty text.
  bool StrictMacros = false;
  // The texts of the short references that template text named, made at the first copy.
  std::unique_ptr<TReferenceCache> ReferenceTexts;
};
