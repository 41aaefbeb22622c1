#include "tools/genwright/trace_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/paths.h"

std::string TraceRefusal(const std::string& target, const std::vector<std::string>& inputs) {
  struct stat trace {};
  if (target == "-" || ::stat(NativePath(target).c_str(), &trace) != 0) return {};
  for (const std::string& input : inputs) {
    struct stat status {};
    if (::stat(NativePath(input).c_str(), &status) == 0 && status.st_dev == trace.st_dev &&
        status.st_ino == trace.st_ino)
      return "the trace " + target + " is the input " + input + ", which it would overwrite";
  }
  return {};
}

std::FILE* OpenTrace(const std::string& target, std::string& reason) {
  std::FILE* trace = nullptr;
  if (target == "-") {
    const int fd = ::dup(STDERR_FILENO);
    if (fd >= 0) trace = ::fdopen(fd, "w");
    if (!trace && fd >= 0) ::close(fd);
  } else {
    trace = std::fopen(NativePath(target).c_str(), "w");
  }
  if (!trace) {
    reason = "cannot write the trace " + target + ": " + std::strerror(errno);
    return nullptr;
  }
  std::setvbuf(trace, nullptr, _IOLBF, 0);
  return trace;
}
