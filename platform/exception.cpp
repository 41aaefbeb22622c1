#include "platform/exception.h"

#include <utility>

Exception::Exception(std::string message, std::string className)
    : ClassName_(std::move(className)), Message_(std::move(message)) {}
