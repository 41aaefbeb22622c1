// Macro expansion: every "@NAME@" of a text replaced by the macro's text, in one pass.
#include "codegen/engine.h"

namespace {

// A missing macro is no script error: it is traced with every macro there is, and expands to
// nothing.
void TraceMissingMacro(TCodeGenerator* This, const std::string& name) {
  engine::FormatMessage(This, "Error: Macro \"%s\" not found, Line %d, File %s", name.c_str(),
                        This->Line, This->FileName.c_str());
  This->Trace("%s", This->MsgBuf.c_str());  // as text: a '%' in a name is no directive
  This->Trace("Listing All macros:");
  for (const TStringStringMap* scope : This->LocalValues)
    for (const auto& [macro, text] : *scope) This->Trace("%s = %s", macro.c_str(), text.c_str());
}

}  // namespace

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
    // Text blocks expand one reference per call, so this is on the copy's hot path: the text is
    // appended where it stands, not copied first.
    const std::string name(in, open + 1, close - open - 1);
    const std::string* text = FindMacro(name);
    if (!text) TraceMissingMacro(this, name);
    if (TraceFile) Trace("Replase macro %s -> %s", name.c_str(), text ? text->c_str() : "");
    if (text) out += *text;
    pos = close + 1;
  }
  return true;
}
