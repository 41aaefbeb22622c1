// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// Macro expansion: every "@NAME@" of a text replaced by the macro's text, in one pass.
#include "codegen/engine.h"

namespace {

// A missing macro is no script error: it is traced with every macro there is, and expands to
// nothing.
void TraceMissingMacro(TCodeGenerator* This, const std::string& name) {
  engine::FormatLocated(This, This->Line, "Error: Macro \"%s\" not found", name.c_str());
  This->Trace("%s", This->MsgBuf.c_str());  // as text: a '%' in a name is no directive
  This->Trace("Listing All macros:");
  for (std::size_t scope = 0; scope < This->LocalValues.ScopeCount(); ++scope)
    This->LocalValues.ForEachInScope(scope, [This](const std::string& macroName, const TMacroText& macro) {
      This->Trace("%s = %s", macroName.c_str(), macro.Text.c_str());
    });
}

}  // namespace

namespace engine {

void NoteReference(TCodeGenerator* This, std::string_view name, const TMacroText* macro) {
  const std::string shown(name);  // the name as a text of its own only for the trace and the error
  if (!macro) {
    TraceMissingMacro(This, shown);
    if (This->StrictMacros) ReportError(This, "Macro \"%s\" not found", shown.c_str());
  }
  This->Trace("Replase macro %s -> %s", shown.c_str(), macro ? macro->Text.c_str() : "");
}

}  // namespace engine

bool TCodeGenerator::ExpandMacros(std::string& out, const std::string& in) {
  if (&out == &in) {
    const std::string copy = in;
    return ExpandMacros(out, copy);
  }
  out.clear();
  // Every piece joins the result within the text limit.
  const auto append = [this, &out](std::string_view piece) {
    engine::CheckTextLength(this, out.size(), piece.size());
    out.append(piece);
  };
  const std::string_view text(in);
  std::size_t pos = 0;
  for (;;) {
    const std::size_t open = text.find('@', pos);
    if (open == std::string_view::npos) {
      append(text.substr(pos));
      break;
    }
    append(text.substr(pos, open - pos));
    const std::size_t close = text.find('@', open + 1);
    if (close == std::string_view::npos) {
      // An unterminated reference is written as it stands.
      append(text.substr(open));
      break;
    }
    const TMacroText* macro = engine::ExpandReference(this, text.substr(open + 1, close - open - 1));
    if (macro) append(macro->Text);
    pos = close + 1;
  }
  return true;
}
