// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// A template script's error as the code generator reports it, as a diagnostic that opens the
// script at the failing line: "MESSAGE, Line N, File PATH", then one "  included from PATH, Line N"
// line for each script the failing one was reached through, innermost first.
#include <QString>
#include <QStringList>

#include "host/diagnostics.h"

TDiagnostic ScriptErrorDiagnostic(const QString& message, const QStringList& includedFrom);
