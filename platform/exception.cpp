// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "platform/exception.h"

#include <utility>

Exception::Exception(std::string message, std::string className)
    : ClassName_(std::move(className)), Message_(std::move(message)) {}
