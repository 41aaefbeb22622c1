// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// ASCII case maps: A-Z and a-z only, every other byte stays as it is. Texts are bytes in the
// system's code page, so neither the locale nor a wider classification takes part.
#include <string>
#include <string_view>

std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);
