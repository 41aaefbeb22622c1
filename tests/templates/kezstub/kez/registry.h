// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
#include <kez/defs.h>

// Tells the desktop to open files ending in extension with command.
bool RegisterFileType(const char* extension, const char* progId, const char* description,
                      const char* command);
