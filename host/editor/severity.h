// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// How grave a message about a line is: what a margin marker shows and what the build's messages
// report, from the worst down.
enum class TSeverity { Error, Warning, Note };
