// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/editor/editorpage.h"

#include <QDir>
#include <QLabel>
#include <QTextDocument>
#include <QVBoxLayout>

#include "host/editor/codeeditor.h"
#include "host/editor/findbar.h"
#include "host/editor/highlighting.h"
#include "host/editor/sourcefile.h"

namespace {

// The text as the document holds it, line ends as LF; toPlainText would turn a no-break space
// into a blank.
QString DocumentText(const QTextDocument* document) {
  return document->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

}  // namespace

TEditorPage::TEditorPage(const QString& file, QWidget* parent)
    : QWidget(parent), FilePath(file), Note(new QLabel(this)), Edit(new TCodeEditor(this)), Find(new TFindBar(Edit, this)) {
  setObjectName("EditorPage");
  Note->setObjectName("ReadOnlyNote");
  Note->setWordWrap(true);
  Note->setMargin(4);
  Note->setStyleSheet(QStringLiteral("QLabel { background: #fff4c0; }"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Note);
  layout->addWidget(Edit, 1);
  layout->addWidget(Find);
  Highlighter = AttachHighlighter(Edit->document(), SyntaxOf(file));
  connect(Edit->document(), &QTextDocument::modificationChanged, this, &TEditorPage::ModifiedChanged);
  Load();
}

bool TEditorPage::IsModified() const { return Edit->document()->isModified(); }

void TEditorPage::Load() {
  DiskStamp = DiskStampOf(FilePath);
  const TSourceText source = ReadSourceFile(FilePath);
  CrLf = source.CrLf;
  Reason = source.ReadOnlyReason;
  Edit->setPlainText(source.Text);
  // The document may change what it is given (a lone CR, a paragraph separator become line
  // breaks): such a file is only shown, so that saving cannot change it unseen.
  if (Reason.isEmpty() && EncodeSourceText(DocumentText(Edit->document()), CrLf) != source.Bytes)
    Reason = tr("%1 holds characters this editor would not save unchanged: it is shown, but cannot be edited here")
                 .arg(QDir::toNativeSeparators(FilePath));
  Edit->setReadOnly(!Reason.isEmpty());
  Note->setText(Reason);
  Note->setVisible(!Reason.isEmpty());
  Edit->document()->setModified(false);
}

bool TEditorPage::Save(QString& error) {
  if (!Reason.isEmpty()) {
    error = Reason;
    return false;
  }
  if (ChangedOnDisk()) {
    error = tr("it changed on disk after it was read");
    return false;
  }
  if (!WriteSourceFile(FilePath, EncodeSourceText(DocumentText(Edit->document()), CrLf), error)) return false;
  DiskStamp = DiskStampOf(FilePath);
  Edit->document()->setModified(false);
  return true;
}

bool TEditorPage::ChangedOnDisk() const {
  const QByteArray now = DiskStampOf(FilePath);
  return !now.isEmpty() && now != DiskStamp;
}

void TEditorPage::Reload() {
  // The cursor stays on its line, as far as the new text has one.
  const int line = Edit->textCursor().blockNumber() + 1;
  Load();
  Edit->GoTo(line, 0);
  Edit->ClearMarkedLine();
  emit Reloaded();
}

bool TEditorPage::ReloadIfChanged() {
  if (IsModified() || !ChangedOnDisk()) return false;
  Reload();
  return true;
}

void TEditorPage::KeepTextOverDisk() { DiskStamp = DiskStampOf(FilePath); }
