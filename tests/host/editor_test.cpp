// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// kez-ide's editor: saving through a temporary file renamed into place, the files it only shows,
// opening at a line and column with the line marked, markers that move with their lines, the
// tab's modified mark and the question before a modified tab closes, find, go to line, and the
// syntax colouring of C++, CMake and the template language; the external editor.
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSyntaxHighlighter>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

#include "host/editor/codeeditor.h"
#include "host/editor/editorpage.h"
#include "host/editor/editortabs.h"
#include "host/editor/findbar.h"
#include "host/editor/highlighting.h"
#include "host/editor/syntax_formats.h"
#include "host/externaleditor.h"
#include "host/mainwindow.h"
#include "host/toolservices.h"
#include "tests/host/ide_test_support.h"
#include "tests/support/testsupport.h"

namespace fs = std::filesystem;
using kez::test::AnswerModal;
using kez::test::MenuAction;
using kez::test::Q;
using kez::test::ReadFileBytes;
using kez::test::TempDir;
using kez::test::WaitFor;
using kez::test::WriteFileBytes;

namespace {

ino_t InodeOf(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Types text at the end of line (1-based) as a user does.
void TypeAtLineEnd(TCodeEditor* editor, int line, const QString& text) {
  QTextCursor cursor(editor->document()->findBlockByNumber(line - 1));
  cursor.movePosition(QTextCursor::EndOfBlock);
  editor->setTextCursor(cursor);
  QTest::keyClicks(editor, text);
}

TEST(EditorSave, WritesATemporaryFileRenamedIntoPlaceKeepingLineEndsModeAndLinks) {
  TempDir dir;
  WriteFileBytes(dir / "run.sh", "#!/bin/sh\r\necho one\r\n");
  fs::permissions(dir.Path() / "run.sh", fs::perms(0750));
  fs::create_symlink("run.sh", dir.Path() / "link.sh");
  const ino_t before = InodeOf(dir.Path() / "run.sh");

  TEditorPage page(Q(dir / "run.sh"));
  ASSERT_EQ(page.ReadOnlyReason(), "");
  EXPECT_EQ(page.Editor()->toPlainText(), "#!/bin/sh\necho one\n");
  TypeAtLineEnd(page.Editor(), 2, " two");
  EXPECT_TRUE(page.IsModified());
  QString error;
  ASSERT_TRUE(page.Save(error)) << error.toStdString();
  EXPECT_FALSE(page.IsModified());
  EXPECT_EQ(ReadFileBytes(dir.Path() / "run.sh"), "#!/bin/sh\r\necho one two\r\n");
  EXPECT_NE(InodeOf(dir.Path() / "run.sh"), before) << "written in place, not renamed";
  EXPECT_EQ(fs::status(dir.Path() / "run.sh").permissions() & fs::perms::all, fs::perms(0750));

  // Saved through the link, the link stays and its target changes.
  TEditorPage linked(Q(dir / "link.sh"));
  TypeAtLineEnd(linked.Editor(), 1, " -e");
  ASSERT_TRUE(linked.Save(error)) << error.toStdString();
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.sh"));
  EXPECT_EQ(ReadFileBytes(dir.Path() / "run.sh"), "#!/bin/sh -e\r\necho one two\r\n");
  // Nothing is left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 2);
}

// A write that fails part-way (here: the file-size limit, as a full disk would) leaves the file
// as it was and the text unsaved; so does a folder that was removed.
TEST(EditorSave, AFailedSaveLeavesTheFileAsItWasAndTheTextModified) {
  TempDir dir;
  fs::create_directories(dir.Path() / "gone");
  WriteFileBytes(dir / "big.txt", "small\n");
  WriteFileBytes(dir / "gone/x.txt", "x\n");
  TEditorPage big(Q(dir / "big.txt"));
  TEditorPage gone(Q(dir / "gone/x.txt"));
  TypeAtLineEnd(big.Editor(), 1, "!");
  big.Editor()->appendPlainText(QString(64 * 1024, 'y'));
  TypeAtLineEnd(gone.Editor(), 1, "y");
  fs::remove_all(dir.Path() / "gone");

  QString error;
  {
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool saved_ = big.Save(error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(saved_);
  }
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(ReadFileBytes(dir.Path() / "big.txt"), "small\n");
  EXPECT_TRUE(big.IsModified());
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1) << "a temporary file was left";

  error.clear();
  EXPECT_FALSE(gone.Save(error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(gone.IsModified());
  EXPECT_FALSE(fs::exists(dir.Path() / "gone"));
}

// What the editor cannot save unchanged it shows read-only, with the reason; what it can, saved
// untouched, gives back the very bytes.
TEST(EditorFiles, WhatCannotBeSavedUnchangedIsOnlyShown) {
  TempDir dir;
  using namespace std::string_literals;
  const struct {
    const char* Name;
    std::string Bytes;
    const char* Reason;  // a part of the reason; null: editable
  } cases[] = {
      {"bom-crlf.cpp", "\xEF\xBB\xBFint a;\r\nint b;\r\n", nullptr},
      {"nbsp.txt", "a\xC2\xA0" "b\nno line end at the end", nullptr},
      {"empty.txt", "", nullptr},
      {"binary.bin", "ELF\0\x01\x02"s, "is a binary file of 6 bytes"},
      {"latin1.txt", "caf\xE9\n", "is not UTF-8 text"},
      {"mixed.txt", "one\r\ntwo\nthree\r\n", "has both CR LF and LF line ends"},
      {"lone-cr.txt", "one\rtwo\n", "would not save unchanged"},
      {"separator.txt", "one\xE2\x80\xA9two\n", "would not save unchanged"},
      {"large.txt", std::string(4 * 1024 * 1024 + 1, 'x'), "is too large to open here (4194305 bytes)"},
  };
  for (const auto& c : cases) {
    WriteFileBytes(dir / c.Name, c.Bytes);
    TEditorPage page(Q(dir / c.Name));
    QString error;
    if (!c.Reason) {
      EXPECT_EQ(page.ReadOnlyReason(), "") << c.Name;
      EXPECT_FALSE(page.Editor()->isReadOnly()) << c.Name;
      EXPECT_TRUE(page.Save(error)) << c.Name;
    } else {
      EXPECT_TRUE(page.ReadOnlyReason().contains(c.Reason)) << c.Name << ": " << page.ReadOnlyReason().toStdString();
      EXPECT_TRUE(page.Editor()->isReadOnly()) << c.Name;
      EXPECT_FALSE(page.Save(error)) << c.Name;
    }
    EXPECT_EQ(ReadFileBytes(dir.Path() / c.Name), c.Bytes) << c.Name;
  }
  // A file that cannot be read says so.
  TEditorPage missing(Q(dir / "missing.cpp"));
  EXPECT_TRUE(missing.ReadOnlyReason().contains("cannot be read")) << missing.ReadOnlyReason().toStdString();
}

// A compiler's column counts bytes: the cursor lands on the character, after a two-byte one.
TEST(Editor, OpensAtLineAndColumnMarksTheLineAndKeepsMarksOnTheirLinesWhileEditing) {
  TempDir dir;
  WriteFileBytes(dir / "main.cpp", "int main() {\n  int \xC3\xA4 = 1;\n  int broken = ;\n}\n");
  TEditorTabs tabs;
  ASSERT_TRUE(tabs.OpenAt(Q(dir / "main.cpp"), 2, 10));  // the '=' after "  int ä "
  TCodeEditor* editor = tabs.CurrentPage()->Editor();
  EXPECT_EQ(editor->textCursor().blockNumber(), 1);
  EXPECT_EQ(editor->textCursor().positionInBlock(), 8);
  EXPECT_EQ(editor->MarkedLine(), 2);
  EXPECT_FALSE(tabs.OpenAt(Q(dir / "main.cpp"), 9, 1));  // no such line: opened, nothing moved
  EXPECT_EQ(editor->MarkedLine(), 2);

  // The build's markers go to the file's editor, and to one opened later.
  tabs.AddMarker({Q(dir / "main.cpp"), 3, TSeverity::Error, "expected primary-expression"});
  tabs.AddMarker({Q(dir / "main.cpp"), 3, TSeverity::Warning, "unused variable"});
  WriteFileBytes(dir / "other.h", "a\nb\n");
  tabs.AddMarker({Q(dir / "other.h"), 2, TSeverity::Warning, "later"});
  EXPECT_EQ(editor->MarkerMessages(3), (QStringList{"expected primary-expression", "unused variable"}));
  tabs.Open(Q(dir / "other.h"));
  EXPECT_EQ(tabs.CurrentPage()->Editor()->MarkerMessages(2), QStringList{"later"});

  // Two lines typed above: the mark and the markers move down with their lines.
  tabs.Open(Q(dir / "main.cpp"));
  editor->setTextCursor(QTextCursor(editor->document()));
  for (const char* line : {"// a", "// b"}) {
    QTest::keyClicks(editor, line);
    QTest::keyClick(editor, Qt::Key_Return);
  }
  EXPECT_EQ(editor->MarkedLine(), 4);
  EXPECT_EQ(editor->MarkerMessages(5).size(), 2);
  EXPECT_TRUE(editor->MarkerMessages(3).isEmpty());
  EXPECT_EQ(editor->MarginToolTip(-1), "");

  tabs.ClearMarkers();
  EXPECT_TRUE(editor->MarkerMessages(5).isEmpty());
  EXPECT_EQ(editor->MarkedLine(), 0);
}

// The window's File menu and keys: the modified tab's "*", Ctrl+S, and the question before a
// modified tab closes (Ctrl+W) or the IDE quits.
class EditorWindow : public ::testing::Test {
protected:
  void SetUp() override {
    WriteFileBytes(Dir / "main.cpp", "int main() {\n}\n");
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Tabs = Window.findChild<TEditorTabs*>("Editors");
    Tabs->Open(Q(Dir / "main.cpp"));
    Editor = Tabs->CurrentPage()->Editor();
    Editor->setFocus();
  }

  void Type(const QString& text) { TypeAtLineEnd(Editor, 1, text); }
  // No window is active after a message box closed until one is activated (a window manager
  // does that on a display).
  void Activate() {
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    Editor->setFocus();
  }
  void Press(QKeySequence keys) { QTest::keySequence(Editor, keys); }

  TempDir Dir;
  QSettings Settings{Q(Dir / "kez-ide.ini"), QSettings::IniFormat};
  TIdeToolServices Services;
  TMainWindow Window{Services, &Settings};
  TEditorTabs* Tabs = nullptr;
  TCodeEditor* Editor = nullptr;
};

TEST_F(EditorWindow, TheTabShowsUnsavedChangesAndCtrlSSavesThem) {
  EXPECT_EQ(Tabs->tabText(0), "main.cpp");
  Type(" return 0;");
  EXPECT_EQ(Tabs->tabText(0), "main.cpp*");
  Press(QKeySequence::Save);
  EXPECT_EQ(Tabs->tabText(0), "main.cpp");
  EXPECT_EQ(ReadFileBytes(Dir.Path() / "main.cpp"), "int main() { return 0;\n}\n");
}

TEST_F(EditorWindow, ClosingAModifiedTabAsksAndKeepsItOnCancel) {
  Type(" x");
  const struct {
    QMessageBox::StandardButton Answer;
    bool Closed;
    const char* OnDisk;
  } answers[] = {
      {QMessageBox::Cancel, false, "int main() {\n}\n"},
      {QMessageBox::Discard, true, "int main() {\n}\n"},
  };
  for (const auto& a : answers) {
    Activate();
    QString asked;
    AnswerModal<QMessageBox>([&](QMessageBox* box) {
      asked = box->objectName() + ": " + box->text();
      box->button(a.Answer)->click();
    });
    Press(QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_EQ(asked, "SaveChangesQuestion: Save the changes to " + Q(Dir / "main.cpp") + "?");
    EXPECT_EQ(Tabs->count(), a.Closed ? 0 : 1);
    EXPECT_EQ(ReadFileBytes(Dir.Path() / "main.cpp"), a.OnDisk);
  }
  // Saved on closing.
  Tabs->Open(Q(Dir / "main.cpp"));
  Editor = Tabs->CurrentPage()->Editor();
  Type(" y");
  AnswerModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Save)->click(); });
  EXPECT_TRUE(Tabs->CloseTab(0));
  EXPECT_EQ(ReadFileBytes(Dir.Path() / "main.cpp"), "int main() { y\n}\n");
}

TEST_F(EditorWindow, QuittingWithUnsavedChangesAsksAndCancelKeepsTheWindow) {
  WriteFileBytes(Dir / "b.h", "b\n");
  Type("a");
  Tabs->Open(Q(Dir / "b.h"));
  TypeAtLineEnd(Tabs->CurrentPage()->Editor(), 1, "b");
  QString asked;
  AnswerModal<QMessageBox>([&](QMessageBox* box) {
    asked = box->text();
    box->button(QMessageBox::Cancel)->click();
  });
  EXPECT_FALSE(Window.close());
  EXPECT_EQ(asked, "Save the changes to these files?\n" + Q(Dir / "main.cpp") + "\n" + Q(Dir / "b.h"));
  EXPECT_EQ(Tabs->count(), 2);
  AnswerModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Save)->click(); });
  EXPECT_TRUE(Window.close());
  EXPECT_EQ(ReadFileBytes(Dir.Path() / "main.cpp"), "int main() {a\n}\n");
  EXPECT_EQ(ReadFileBytes(Dir.Path() / "b.h"), "bb\n");
}

// A file changed on disk (an update rewrote it, another program saved it) is read again when its
// tab holds no unsaved change. A tab with changes asks once, whether it sees the change itself or
// is saved first, and keeps them (the next save writes them over the file) or reads the file
// again as answered: a save never writes over the changed file without that question.
TEST_F(EditorWindow, AFileChangedOnDiskIsReadAgainOrAskedAboutAndNeverOverwrittenUnasked) {
  WriteFileBytes(Dir / "main.cpp", "int main() { return 1; }\n");
  ASSERT_TRUE(WaitFor([&] { return Editor->toPlainText() == "int main() { return 1; }\n"; }, 10000));
  EXPECT_EQ(Tabs->tabText(0), "main.cpp");
  EXPECT_FALSE(Tabs->CurrentPage()->IsModified());

  enum TWhen { Seen, Saved, SavedWithAll };
  const struct {
    const char* Name;
    TWhen When;
    const char* Button;
    bool Kept;
  } rows[] = {
      {"seen, kept", Seen, "KeepMineButton", true},
      {"seen, read again", Seen, "ReloadButton", false},
      {"saved before it was seen, kept", Saved, "KeepMineButton", true},
      {"saved before it was seen, read again", Saved, "ReloadButton", false},
      {"saved with every file before a build, kept", SavedWithAll, "KeepMineButton", true},
  };
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const fs::path file = Dir.Path() / ("row" + std::to_string(++n) + ".cpp");
    WriteFileBytes(file, "mine\n");
    TEditorPage* page = Tabs->Open(Q(file));
    TypeAtLineEnd(page->Editor(), 1, " edited");
    QStringList asked;
    AnswerModal<QMessageBox>([&](QMessageBox* box) {
      asked << box->objectName() + ": " + box->text();
      box->findChild<QPushButton*>(row.Button)->click();
    });
    WriteFileBytes(file, "theirs, longer\n");
    QString failure;
    if (row.When == Seen) {
      ASSERT_TRUE(WaitFor([&] { return !asked.isEmpty(); }, 10000));
    } else if (row.When == Saved) {
      EXPECT_TRUE(Tabs->SaveCurrent());
    } else {
      EXPECT_TRUE(Tabs->SaveAll(failure)) << failure.toStdString();
    }
    QTest::qWait(300);  // the watcher's look at the files, which must not ask again
    EXPECT_EQ(asked, QStringList{"ChangedOnDiskQuestion: " + Q(file) +
                                 " has changed on disk, and its tab holds changes that are not saved."});
    const std::string expected = row.Kept ? "mine edited\n" : "theirs, longer\n";
    EXPECT_EQ(page->Editor()->toPlainText().toStdString(), expected);
    if (row.When == Seen && row.Kept) {
      EXPECT_EQ(ReadFileBytes(file), "theirs, longer\n");  // kept in the tab, not written yet
      EXPECT_TRUE(page->IsModified());
      EXPECT_TRUE(Tabs->SaveCurrent());
    }
    EXPECT_EQ(ReadFileBytes(file), expected);
    EXPECT_FALSE(page->IsModified());
    Activate();
  }
}

TEST_F(EditorWindow, CtrlFFindsRoundTheEndAndCtrlGGoesToALine) {
  WriteFileBytes(Dir / "find.txt", "alpha\nbeta alpha\ngamma\n");
  Tabs->Open(Q(Dir / "find.txt"));
  Editor = Tabs->CurrentPage()->Editor();
  Editor->setFocus();
  Press(QKeySequence::Find);
  TFindBar* bar = Tabs->CurrentPage()->FindBar();
  ASSERT_TRUE(bar->isVisible());
  ASSERT_TRUE(bar->Field()->hasFocus());
  QTest::keyClicks(bar->Field(), "alpha");
  const auto at = [this] {
    return std::pair(Editor->textCursor().blockNumber() + 1, Editor->textCursor().selectedText());
  };
  EXPECT_EQ(at(), std::pair(1, QString("alpha")));
  QTest::keyClick(bar->Field(), Qt::Key_Return);
  EXPECT_EQ(at(), std::pair(2, QString("alpha")));
  QTest::keyClick(bar->Field(), Qt::Key_Return);  // round the end
  EXPECT_EQ(at(), std::pair(1, QString("alpha")));
  QTest::keyClick(bar->Field(), Qt::Key_Return, Qt::ShiftModifier);  // back round the start
  EXPECT_EQ(at(), std::pair(2, QString("alpha")));
  QTest::keyClicks(bar->Field(), "x");
  EXPECT_TRUE(bar->Field()->property("notFound").toBool());
  QTest::keyClick(bar->Field(), Qt::Key_Escape);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_TRUE(Editor->hasFocus());

  AnswerModal<QInputDialog>([](QInputDialog* dialog) {
    dialog->setIntValue(3);
    dialog->accept();
  });
  Press(QKeySequence(Qt::CTRL | Qt::Key_G));
  EXPECT_EQ(Editor->textCursor().blockNumber(), 2);
}

// (syntax, text, line, column (0-based), the role there)
TEST(Highlighting, EachLanguageColoursWhatItsReaderReads) {
  const struct {
    TSyntax Syntax;
    QString Text;
    int Line;
    int Column;
    TSyntaxRole Role;
  } cases[] = {
      {TSyntax::Cpp, "int x = 42; // note", 0, 0, TSyntaxRole::Type},
      {TSyntax::Cpp, "int x = 42; // note", 0, 8, TSyntaxRole::Number},
      {TSyntax::Cpp, "int x = 42; // note", 0, 15, TSyntaxRole::Comment},
      {TSyntax::Cpp, "auto s = \"// no comment\";", 0, 12, TSyntaxRole::String},
      {TSyntax::Cpp, "auto s = \"a\\\"b\"; return", 0, 18, TSyntaxRole::Keyword},  // an escaped quote
      {TSyntax::Cpp, "a /* one\ntwo\nthree */ return", 1, 1, TSyntaxRole::Comment},
      {TSyntax::Cpp, "a /* one\ntwo\nthree */ return", 2, 10, TSyntaxRole::Keyword},
      {TSyntax::Cpp, "#include <QWidget>", 0, 2, TSyntaxRole::Preprocessor},
      {TSyntax::Cpp, "#include <QWidget>", 0, 12, TSyntaxRole::String},
      {TSyntax::Cpp, "x = R\"(a \" b)\"; if", 0, 10, TSyntaxRole::String},
      {TSyntax::Cpp, "x = R\"(a \" b)\"; if", 0, 16, TSyntaxRole::Keyword},
      {TSyntax::Cpp, "classy = 1e+5;", 0, 0, TSyntaxRole::None},
      {TSyntax::Cpp, "classy = 1e+5;", 0, 11, TSyntaxRole::Number},
      {TSyntax::CMake, "add_executable(demo main.cpp) # why", 0, 3, TSyntaxRole::Keyword},
      {TSyntax::CMake, "target_link_libraries(demo PRIVATE Qt6::Widgets)", 0, 28, TSyntaxRole::Type},
      {TSyntax::CMake, "message(\"a ${NAME} b\nstill ${X} quoted\")", 0, 14, TSyntaxRole::Variable},
      {TSyntax::CMake, "message(\"a ${NAME} b\nstill ${X} quoted\")", 1, 2, TSyntaxRole::String},
      {TSyntax::CMake, "message(\"a ${NAME} b\nstill ${X} quoted\")", 1, 8, TSyntaxRole::Variable},
      {TSyntax::CMake, "set(A [=[ ${not} ]=])", 0, 11, TSyntaxRole::String},
      {TSyntax::CMake, "#[[ a\nb ]] set(x)", 1, 0, TSyntaxRole::Comment},
      {TSyntax::CMake, "#[[ a\nb ]] set(x)", 1, 6, TSyntaxRole::Keyword},
      {TSyntax::Template, "##if @OPT_APPL_TOOLBAR@ begin // why", 0, 0, TSyntaxRole::Marker},
      {TSyntax::Template, "##if @OPT_APPL_TOOLBAR@ begin // why", 0, 2, TSyntaxRole::Keyword},
      {TSyntax::Template, "##if @OPT_APPL_TOOLBAR@ begin // why", 0, 8, TSyntaxRole::Variable},
      {TSyntax::Template, "##if @OPT_APPL_TOOLBAR@ begin // why", 0, 24, TSyntaxRole::Keyword},
      {TSyntax::Template, "##if @OPT_APPL_TOOLBAR@ begin // why", 0, 33, TSyntaxRole::Comment},
      {TSyntax::Template, "##include part.inf", 0, 12, TSyntaxRole::String},
      {TSyntax::Template, "##R = CreateDir(\"res\");", 0, 8, TSyntaxRole::Type},
      {TSyntax::Template, "##fopen x\nMail: ann@@example.com @Target@", 1, 10, TSyntaxRole::None},
      {TSyntax::Template, "##fopen x\nMail: ann@@example.com @Target@", 1, 25, TSyntaxRole::Variable},
      {TSyntax::Template, "##fopen x\ntext @Long\nName@ after", 2, 1, TSyntaxRole::Variable},
      {TSyntax::Template, "##fopen x\ntext @Long\nName@ after", 2, 7, TSyntaxRole::None},
      // From a text block's second line on, ## starts statements wherever it stands.
      {TSyntax::Template, "##fopen x\nfirst ##end\nsecond ##end", 1, 8, TSyntaxRole::None},
      {TSyntax::Template, "##fopen x\nfirst ##end\nsecond ##end", 2, 7, TSyntaxRole::Marker},
  };
  for (const auto& c : cases) {
    QTextDocument document;
    QSyntaxHighlighter* highlighter = AttachHighlighter(&document, c.Syntax);
    document.setPlainText(c.Text);
    highlighter->rehighlight();  // a new highlighter colours from the event loop
    const QTextBlock block = document.findBlockByNumber(c.Line);
    TSyntaxRole role = TSyntaxRole::None;
    for (const QTextLayout::FormatRange& range : block.layout()->formats())
      if (range.start <= c.Column && c.Column < range.start + range.length) role = RoleOf(range.format);
    EXPECT_EQ(static_cast<int>(role), static_cast<int>(c.Role))
        << c.Text.toStdString() << " @" << c.Line << ":" << c.Column;
  }
  EXPECT_EQ(SyntaxOf("/p/CMakeLists.txt"), TSyntax::CMake);
  EXPECT_EQ(SyntaxOf("/p/x.HPP"), TSyntax::Cpp);
  EXPECT_EQ(SyntaxOf("/s/newproj.inf"), TSyntax::Template);
  EXPECT_EQ(SyntaxOf("/p/readme.txt"), TSyntax::Plain);
}

TEST(ExternalEditor, TheCommandComesFromVisualThenEditorSplitAsAShellSplitsWords) {
  const struct {
    const char* Visual;  // null: unset
    const char* Editor;
    QStringList Command;
  } cases[] = {
      {"gedit", "vi", {"gedit"}},
      {nullptr, "emacsclient -n", {"emacsclient", "-n"}},
      {"", "vi", {"vi"}},
      {"  ", "vi", {"vi"}},
      {"'/opt/my editor/bin/ed' --wait", nullptr, {"/opt/my editor/bin/ed", "--wait"}},
      {"my\\ editor -x", nullptr, {"my editor", "-x"}},
      {"\"/opt/a \\\"b\\\" \\x/ed\" 'it'\\''s' $HOME", nullptr, {"/opt/a \"b\" \\x/ed", "it's", "$HOME"}},
      {"'not closed", "vi", {"vi"}},
      {nullptr, nullptr, {}},
  };
  for (const auto& c : cases) {
    QProcessEnvironment environment;
    if (c.Visual) environment.insert("VISUAL", c.Visual);
    if (c.Editor) environment.insert("EDITOR", c.Editor);
    EXPECT_EQ(ExternalEditorCommand(environment), c.Command) << (c.Visual ? c.Visual : "(unset)");
  }
}

// No shell runs the editor: the file's name, blanks, quotes and $( ) included, is one argument.
TEST(ExternalEditor, TheFileIsOneArgumentAfterTheCommandsOwn) {
  TempDir dir;
  WriteFileBytes(dir / "editor.sh", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args\"\n");
  fs::permissions(dir.Path() / "editor.sh", fs::perms(0755));
  const std::string file = dir / "my file's $(touch injected).cpp";
  WriteFileBytes(file, "");
  QProcessEnvironment environment;
  environment.insert("VISUAL", Q("'" + (dir / "editor.sh") + "' --wait"));
  QString error;
  ASSERT_TRUE(OpenInExternalEditor(Q(file), environment, error)) << error.toStdString();
  ASSERT_TRUE(WaitFor([&] { return fs::exists(dir.Path() / "editor.sh.args"); }, 10000));
  QTest::qWait(100);
  EXPECT_EQ(ReadFileBytes(dir.Path() / "editor.sh.args"), "2\n--wait\n" + file + "\n");
  EXPECT_FALSE(fs::exists(dir.Path() / "injected"));

  environment.insert("VISUAL", Q(dir / "no-such-editor"));
  EXPECT_FALSE(OpenInExternalEditor(Q(file), environment, error));
  EXPECT_EQ(error.toStdString(), (dir / "no-such-editor") + " cannot be started");
}

}  // namespace
