#include "host/editor/highlighting.h"

#include <QFileInfo>
#include <QSet>

#include "host/editor/cmakehighlighter.h"
#include "host/editor/cpphighlighter.h"
#include "host/editor/templatehighlighter.h"

TSyntax SyntaxOf(const QString& fileName) {
  const QFileInfo file(fileName);
  if (file.fileName() == QLatin1String("CMakeLists.txt")) return TSyntax::CMake;
  const QString suffix = file.suffix().toLower();
  static const QSet<QString> cpp = {"c", "cc", "cpp", "cxx", "c++", "h", "hh", "hpp", "hxx", "h++", "inl", "ipp"};
  if (cpp.contains(suffix)) return TSyntax::Cpp;
  if (suffix == QLatin1String("cmake")) return TSyntax::CMake;
  if (suffix == QLatin1String("inf")) return TSyntax::Template;
  return TSyntax::Plain;
}

QSyntaxHighlighter* AttachHighlighter(QTextDocument* document, TSyntax syntax) {
  switch (syntax) {
    case TSyntax::Cpp: return new TCppHighlighter(document);
    case TSyntax::CMake: return new TCMakeHighlighter(document);
    case TSyntax::Template: return new TTemplateHighlighter(document);
    case TSyntax::Plain: break;
  }
  return nullptr;
}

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

TSyntaxRole RoleOf(const QTextFormat& format) {
  return static_cast<TSyntaxRole>(format.intProperty(QTextFormat::UserProperty));
}
