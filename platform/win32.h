// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// File-system and module stand-ins for the Win32 calls the system makes. Each accepts paths with
// either separator and hands the operating system native ones (NativePath), so scripts written
// with backslashes run unchanged.
#include <cstdint>

using BOOL = int;  // nonzero for success
using DWORD = std::uint32_t;
// Win32 identifies a module by its base address; here any address inside the module names it.
using HMODULE = const void*;
using LPSECURITY_ATTRIBUTES = void*;  // accepted and ignored

constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// Copies the file existingFileName to newFileName, byte for byte. With failIfExists set an
// existing destination makes the call fail; otherwise it is replaced. nonzero on success; 0 for a
// source that is no regular file (a pipe, a device).
BOOL CopyFileA(const char* existingFileName, const char* newFileName, BOOL failIfExists);

// Creates the one directory pathName names; its parent must exist. 0 when it cannot be
// created, also when it exists already.
BOOL CreateDirectoryA(const char* pathName, LPSECURITY_ATTRIBUTES securityAttributes);

// FILE_ATTRIBUTE_DIRECTORY for a directory, FILE_ATTRIBUTE_NORMAL (or FILE_ATTRIBUTE_READONLY when
// it cannot be written) for anything else that exists, INVALID_FILE_ATTRIBUTES when nothing is
// there.
DWORD GetFileAttributesA(const char* fileName);

// The full, canonical file name of the module that contains the address module (the shared
// library or the program); null names the module this stand-in is linked into, which is the
// caller's own. Copies at most size - 1 characters and a terminating zero into fileName and
// returns the number of characters copied, or size when the name had to be cut; 0 on failure.
DWORD GetModuleFileNameA(HMODULE module, char* fileName, DWORD size);
