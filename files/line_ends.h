// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// Line ends, in one place. The disk keeps the Windows text-mode contract: a file is read with
// each CR LF as one LF (a lone CR stays), and written with each LF as CR LF, unless the file is
// to have LF line ends. Disk files, planned files and the macros file's reader all convert
// through these functions. The engine's copy of template text (codegen/textcopy.cpp) is the one
// exception: it folds CR and writes CR LF inside the vector scan that looks for '@' and '#', so
// that each byte is looked at once; a second pass here would double its cost per byte. It uses
// CopyWithCrLf for macro texts.
#include <cstddef>
#include <string>
#include <string_view>

// How an output file writes a line feed: as CR LF (text mode, the default) or as it stands.
enum class TLineEnds { CrLf, Lf };

// Copies size bytes from from to to, each LF as CR LF, and gives the bytes written (at most
// 2 * size; to must have room for that many).
std::size_t CopyWithCrLf(const char* from, std::size_t size, char* to);

// Appends bytes to text as a file written with lineEnds stores them.
void AppendWithLineEnds(std::string& text, std::string_view bytes, TLineEnds lineEnds);

// Appends bytes to text as a text-mode reader delivers them: each CR LF as LF, any other CR as
// it stands. A CR that is the last byte is left out, since the byte after it decides what it
// is; gives the number of bytes taken (bytes.size(), or one less).
std::size_t AppendFoldingCrLf(std::string& text, std::string_view bytes);
