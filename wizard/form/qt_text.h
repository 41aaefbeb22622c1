// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Texts cross between Qt and the system as local 8-bit bytes.
#include <QString>
#include <string>

inline std::string ToBytes(const QString& text) { return text.toLocal8Bit().toStdString(); }
inline QString FromBytes(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}
