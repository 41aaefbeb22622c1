// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The library-wide log: every part of the expert calls it with a printf-style text naming the
// class and operation; it writes nowhere.

void ExpertLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
