// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// "Open in External Editor": the user's own editor, $VISUAL or else $EDITOR, or without either the
// desktop's application for the file. The command is split into words as a POSIX shell splits
// them (blanks, single and double quotes, backslashes) but nothing is expanded and no shell runs
// it: the file is handed on as one argument of its own, whatever characters its name holds.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// The words of command; nullopt when a quote is not closed.
std::optional<QStringList> SplitCommandWords(const QString& command);

// The program and its arguments from $VISUAL, else $EDITOR; empty when neither names one (or the
// one set cannot be split).
QStringList ExternalEditorCommand(const QProcessEnvironment& environment);

// Starts the editor on file, on its own; false with the reason when it could not be started.
bool OpenInExternalEditor(const QString& file, const QProcessEnvironment& environment, QString& error);
