// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/editor/syntax_formats.h"

#include <QColor>
#include <QFont>

// Gives each syntax role its colour and font, and reads the role back from a format. FormatOf
// stores the role's number as a property of the format, and RoleOf casts that number back, so both
// have to use the same property key.
QTextCharFormat FormatOf(TSyntaxRole role) {
  QTextCharFormat format;
  switch (role) {
    case TSyntaxRole::Keyword:
      format.setForeground(QColor(0x00, 0x00, 0x90));
      format.setFontWeight(QFont::Bold);
      break;
    case TSyntaxRole::Type: format.setForeground(QColor(0x80, 0x00, 0x80)); break;
    case TSyntaxRole::Comment:
      format.setForeground(QColor(0x00, 0x70, 0x00));
      format.setFontItalic(true);
      break;
    case TSyntaxRole::String: format.setForeground(QColor(0xa0, 0x10, 0x10)); break;
    case TSyntaxRole::Number: format.setForeground(QColor(0x00, 0x70, 0x80)); break;
    case TSyntaxRole::Preprocessor: format.setForeground(QColor(0x90, 0x50, 0x00)); break;
    case TSyntaxRole::Variable: format.setForeground(QColor(0x60, 0x20, 0xb0)); break;
    case TSyntaxRole::Marker:
      format.setForeground(QColor(0x00, 0x50, 0xc0));
      format.setFontWeight(QFont::Bold);
      break;
    case TSyntaxRole::None: break;
  }
  format.setProperty(QTextFormat::UserProperty, static_cast<int>(role));
  return format;
}

// intProperty answers 0 when the property is not set, and 0 is None, so an untagged format reads
// as None. This holds only while None stays the first enumerator.
TSyntaxRole RoleOf(const QTextFormat& format) {
  return static_cast<TSyntaxRole>(format.intProperty(QTextFormat::UserProperty));
}
