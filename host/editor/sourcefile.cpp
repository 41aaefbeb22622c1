// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "host/editor/sourcefile.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QSaveFile>
#include <QStringDecoder>

#include <sys/stat.h>

namespace {

// Turns a file into editable text and the text back into the file's bytes. ReadSourceFile reduces
// line ends to LF and records CrLf, which EncodeSourceText needs to restore them before
// WriteSourceFile stores the result. WhyNotEditable rejects content that would not survive this
// round trip. A file that cannot be opened, is too large or holds a NUL byte returns early, with a
// reason and no Text.
QString Native(const QString& file) { return QDir::toNativeSeparators(file); }

// Editing could not keep the file's bytes: the reason, or empty when it can.
QString WhyNotEditable(const QString& file, const QByteArray& bytes, bool decodingFailed, bool crLf) {
  if (decodingFailed)
    return QObject::tr("%1 is not UTF-8 text: it is shown, but cannot be edited here").arg(Native(file));
  // Each CR LF holds one LF, so equal counts mean that no LF stands alone. "a\r\nb\n" has two LF
  // but one CR LF, and is read-only.
  if (crLf && bytes.count('\n') != bytes.count("\r\n"))
    return QObject::tr("%1 has both CR LF and LF line ends: it is shown, but cannot be edited here").arg(Native(file));
  return QString();
}

}  // namespace

QByteArray DiskStampOf(const QString& file) {
  struct stat status {};
  // stat follows a symbolic link, so the stamp is that of the target.
  if (::stat(QFile::encodeName(file).constData(), &status) != 0) return {};
  // The separators keep neighbouring numbers apart: inode 1 with size 23 would otherwise read like
  // inode 12 with size 3.
  return QByteArray::number(static_cast<qulonglong>(status.st_dev)) + ':' +
         QByteArray::number(static_cast<qulonglong>(status.st_ino)) + ':' +
         QByteArray::number(static_cast<qlonglong>(status.st_size)) + ':' +
         QByteArray::number(static_cast<qlonglong>(status.st_mtim.tv_sec)) + '.' +
         QByteArray::number(static_cast<qlonglong>(status.st_mtim.tv_nsec));
}

TSourceText ReadSourceFile(const QString& file) {
  TSourceText source;
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    source.ReadOnlyReason = QObject::tr("%1 cannot be read: %2").arg(Native(file), in.errorString());
    return source;
  }
  if (in.size() > kEditorFileLimit) {
    source.ReadOnlyReason = QObject::tr("%1 is too large to open here (%2 bytes)").arg(Native(file)).arg(in.size());
    return source;
  }
  source.Bytes = in.readAll();
  if (source.Bytes.contains('\0')) {
    source.ReadOnlyReason = QObject::tr("%1 is a binary file of %2 bytes").arg(Native(file)).arg(source.Bytes.size());
    return source;
  }
  // A byte-order mark stays part of the text, so that saving writes it back.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
  // Assigning to a QString runs the decoding here; hasError below has its answer only after that.
  source.Text = decoder(source.Bytes);
  source.CrLf = source.Bytes.contains("\r\n");
  if (source.CrLf) source.Text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  source.ReadOnlyReason = WhyNotEditable(file, source.Bytes, decoder.hasError(), source.CrLf);
  return source;
}

QByteArray EncodeSourceText(const QString& text, bool crLf) {
  QByteArray bytes = text.toUtf8();
  // Expects text with LF only: a CR LF already in it would become CR CR LF.
  if (crLf) bytes.replace("\n", "\r\n");
  return bytes;
}

bool WriteSourceFile(const QString& file, const QByteArray& bytes, QString& error) {
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly)) {
    error = out.errorString();
    return false;
  }
  if (out.write(bytes) != bytes.size()) {
    error = out.errorString();
    out.cancelWriting();
    return false;
  }
  // The rename happens here, so a write counts as saved only once commit succeeds.
  if (!out.commit()) {
    error = out.errorString();
    return false;
  }
  return true;
}
