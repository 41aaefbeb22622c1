// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// A file as the editor holds it: its text with LF line ends, how its lines end on disk, and why it
// can only be shown when it can. Saving writes a temporary file beside the file and renames it
// into place, so a failed save leaves the file as it was.
#include <QByteArray>
#include <QString>

// Files larger than this are not opened in the editor: it is for the sources of a project.
inline constexpr qint64 kEditorFileLimit = 4 * 1024 * 1024;

struct TSourceText {
  QByteArray Bytes;        // the file's bytes, as read
  QString Text;            // UTF-8 decoded, line ends as LF; empty when it cannot be shown
  bool CrLf = false;       // the file's lines end with CR LF
  QString ReadOnlyReason;  // why it is shown but cannot be edited, or cannot be shown; empty: editable
};

// Reads file for editing. Too large, binary (a NUL byte), not UTF-8 or with both kinds of line
// ends, it is shown read-only (what can be shown of it) with the reason, so that saving cannot
// change a byte the user did not edit.
TSourceText ReadSourceFile(const QString& file);

// The bytes of text on disk: UTF-8, each LF as CR LF when crLf.
QByteArray EncodeSourceText(const QString& text, bool crLf);

// What tells the file on disk from another without reading it: its device and inode (a file
// renamed into its place has another), size and time of its last change to the nanosecond;
// empty when there is no such file. Take it before reading, so that a change during the read
// shows as a change.
QByteArray DiskStampOf(const QString& file);

// Writes bytes into a temporary file beside file and renames it over file (keeping its
// permissions, and the link when file is a symbolic link). False, with the reason in error,
// when the file could not be written; it is then unchanged.
bool WriteSourceFile(const QString& file, const QByteArray& bytes, QString& error);
