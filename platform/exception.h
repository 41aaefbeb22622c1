// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The class library's exception family: every error the IDE side raises or catches by family
// derives from Exception, which carries the name of its class and a message.
#include <exception>
#include <string>

class Exception : public std::exception {
public:
  explicit Exception(std::string message, std::string className = "Exception");

  const std::string& ClassName() const noexcept { return ClassName_; }
  const std::string& Message() const noexcept { return Message_; }
  const char* what() const noexcept override { return Message_.c_str(); }

private:
  std::string ClassName_;
  std::string Message_;
};
