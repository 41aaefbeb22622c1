// Macro expansion: every "@NAME@" of a text replaced by the macro's text, in one pass.
#include "codegen/engine.h"

namespace {

// A missing macro is no script error: it is traced with every macro there is, and expands to
// nothing.
void TraceMissingMacro(TCodeGenerator* This, const std::string& name) {
  engine::FormatLocated(This, This->Line, "Error: Macro \"%s\" not found", name.c_str());
  This->Trace("%s", This->MsgBuf.c_str());  // as text: a '%' in a name is no directive
  This->Trace("Listing All macros:");
  for (const TStringStringMap* scope : This->LocalValues)
    for (const auto& [macro, text] : *scope) This->Trace("%s = %s", macro.c_str(), text.c_str());
}

}  // namespace

namespace engine {

const std::string* ExpandReference(TCodeGenerator* This, const std::string& name) {
  // The text copy resolves each of its references here, so the macro's text is handed out where
  // it stands rather than copied, and the trace line is only formatted for a trace file.
  const std::string* text = This->FindMacro(name);
  if (!text) {
    TraceMissingMacro(This, name);
    if (This->StrictMacros) ReportError(This, "Macro \"%s\" not found", name.c_str());
  }
  if (This->TraceFile) This->Trace("Replase macro %s -> %s", name.c_str(), text ? text->c_str() : "");
  return text;
}

}  // namespace engine

bool TCodeGenerator::ExpandMacros(std::string& out, const std::string& in) {
  if (&out == &in) {
    const std::string copy = in;
    return ExpandMacros(out, copy);
  }
  out.clear();
  std::size_t pos = 0;
  for (;;) {
    const std::size_t open = in.find('@', pos);
    if (open == std::string::npos) {
      out.append(in, pos, std::string::npos);
      break;
    }
    out.append(in, pos, open - pos);
    const std::size_t close = in.find('@', open + 1);
    if (close == std::string::npos) {
      // An unterminated reference is written as it stands.
      out.append(in, open, std::string::npos);
      break;
    }
    const std::string* text = engine::ExpandReference(this, in.substr(open + 1, close - open - 1));
    if (text) out += *text;
    pos = close + 1;
  }
  return true;
}
