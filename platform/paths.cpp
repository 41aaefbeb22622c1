#include "platform/paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string NativePath(std::string_view path) {
  std::string native(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}

std::size_t FindLastSeparator(std::string_view path) {
  return path.find_last_of("\\/");
}

std::string FullPathName(const std::string& path) {
  if (path.empty()) return {};
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(NativePath(path), error);
  if (error) return NativePath(path);
  std::string text = full.lexically_normal().string();
  while (text.size() > 1 && text.back() == kPathSeparator) text.pop_back();
  return text;
}

bool IsReadableRegularFile(const std::string& path) {
  const std::string native = NativePath(path);
  std::error_code error;
  return std::filesystem::is_regular_file(native, error) && ::access(native.c_str(), R_OK) == 0;
}

int OpenRegularFileForReading(const std::string& path, bool* notRegular) {
  if (notRegular) *notRegular = false;
  const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    if (notRegular) *notRegular = true;
    ::close(fd);
    return -1;
  }
  return fd;
}
