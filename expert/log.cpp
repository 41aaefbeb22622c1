// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "expert/log.h"

void ExpertLog(const char* /*format*/, ...) {}
