// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "plan/beneath.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <deque>

#include "platform/paths.h"

namespace {

constexpr int kMaxLinks = 40;  // as the kernel: past that, ELOOP

std::atomic<bool> WalkForTests{false};
std::atomic<bool> NoOpenat2{false};  // the kernel said ENOSYS once: no need to ask again

// path below folder (both absolute and normal, path inside folder), without the folder: "" for
// the folder itself.
std::string Below(const std::string& path, const std::string& folder) {
  if (path.size() == folder.size()) return {};
  return path.substr(folder == kPathSeparatorText ? 1 : folder.size() + 1);
}

// A text of the link at fd (opened with O_PATH | O_NOFOLLOW); false with errno.
bool LinkText(int fd, std::string& text) {
  char buffer[PATH_MAX];
  const ssize_t size = ::readlinkat(fd, "", buffer, sizeof buffer);
  if (size < 0) return false;
  if (static_cast<std::size_t>(size) == sizeof buffer) {
    errno = ENAMETOOLONG;
    return false;
  }
  text.assign(buffer, static_cast<std::size_t>(size));
  return true;
}

// The rest of an absolute link's target below the project folder, when it names the folder or a
// path in it; false otherwise.
bool InsideSpelling(const std::string& target, const std::vector<std::string>& spellings, std::string& rest) {
  for (const std::string& spelling : spellings) {
    if (!IsInsideFolder(target, spelling)) continue;
    rest = Below(target, spelling);
    return true;
  }
  return false;
}

// Opens the folder relative beneath root a name at a time, no name followed as a link: a link
// met on the way is read and its target walked in its place, within root. "..", or an absolute
// link, above root fails with EXDEV; noLinks: any link fails with ELOOP.
int WalkBeneath(int root, const std::string& relative, const std::vector<std::string>& spellings, bool noLinks) {
  std::vector<int> chain;  // the folders opened below root, innermost last
  const auto closeChain = [&chain] {
    const int error = errno;
    for (const int fd : chain) ::close(fd);
    chain.clear();
    errno = error;
  };
  std::deque<std::string> pending = PathComponents(relative);
  int links = 0;
  while (!pending.empty()) {
    const std::string name = std::move(pending.front());
    pending.pop_front();
    if (name == ".") continue;
    if (name == "..") {
      if (chain.empty()) {
        errno = EXDEV;
        return -1;
      }
      ::close(chain.back());
      chain.pop_back();
      continue;
    }
    const int fd = ::openat(chain.empty() ? root : chain.back(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
      if (fd >= 0) ::close(fd);
      closeChain();
      return -1;
    }
    if (S_ISDIR(status.st_mode)) {
      chain.push_back(fd);
      continue;
    }
    std::string target;
    const bool link = S_ISLNK(status.st_mode);
    const bool read = link && !noLinks && ++links <= kMaxLinks && LinkText(fd, target);
    const int error = !link ? ENOTDIR : noLinks || links > kMaxLinks ? ELOOP : errno;
    ::close(fd);
    if (!read) {
      errno = error;
      closeChain();
      return -1;
    }
    if (!target.empty() && target.front() == kPathSeparator) {
      std::string rest;
      if (!InsideSpelling(target, spellings, rest)) {
        errno = EXDEV;
        closeChain();
        return -1;
      }
      closeChain();  // from the project folder again
      target = rest;
    }
    std::deque<std::string> names = PathComponents(target);
    pending.insert(pending.begin(), names.begin(), names.end());
  }
  if (chain.empty()) return ::fcntl(root, F_DUPFD_CLOEXEC, 0);
  const int folder = chain.back();
  chain.pop_back();
  closeChain();
  return folder;
}

// The folder relative beneath root: openat2 where the kernel has it, the walk where it has not,
// and the walk again for what openat2 refuses but a walk may take (an absolute link that stays
// inside, a rename during the look-up).
int OpenBeneath(int root, const std::string& relative, const std::vector<std::string>& spellings, bool noLinks) {
  if (!WalkForTests && !NoOpenat2) {
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS | (noLinks ? RESOLVE_NO_SYMLINKS : 0);
    const std::string path = relative.empty() ? "." : relative;
    const int fd = static_cast<int>(::syscall(SYS_openat2, root, path.c_str(), &how, sizeof how));
    if (fd >= 0) return fd;
    if (errno == ENOSYS) NoOpenat2 = true;
    // EPERM: a system call filter that does not know it.
    if (errno != ENOSYS && errno != EPERM && errno != EXDEV && errno != EAGAIN) return -1;
  }
  return WalkBeneath(root, relative, spellings, noLinks);
}

}  // namespace

TFoldersBeneath::TFoldersBeneath(const std::string& folder) {
  const std::string full = FullPathName(folder.empty() ? "." : folder);
  RootPath = ResolvedPath(full);
  RootSpellings = {RootPath};
  if (full != RootPath) RootSpellings.push_back(full);
  // The project folder's own path is the user's (links and all); what is in it is another's.
  for (BasePath = RootPath;; BasePath = ParentFolder(BasePath)) {
    Base = ::open(BasePath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (Base >= 0 || errno != ENOENT || BasePath == kPathSeparatorText) break;
  }
  BaseError = Base < 0 ? errno : 0;
  if (BasePath == RootPath) RootFd = Base;
}

TFoldersBeneath::~TFoldersBeneath() {
  for (const auto& [path, fd] : Opened) ::close(fd);
  if (RootFd >= 0 && RootFd != Base) ::close(RootFd);
  if (Base >= 0) ::close(Base);
}

int TFoldersBeneath::RootFolder() {
  if (RootFd >= 0) return RootFd;
  if (Base < 0) {
    errno = BaseError;
    return -1;
  }
  // Not there when the commit began: the folders up to it are the commit's own, and no link.
  RootFd = OpenBeneath(Base, Below(RootPath, BasePath), RootSpellings, true);
  if (RootFd < 0 && errno == ELOOP) errno = EXDEV;
  return RootFd;
}

int TFoldersBeneath::Folder(const std::string& folder) {
  if (const auto found = Opened.find(folder); found != Opened.end()) return found->second;
  int fd = -1;
  if (IsInsideFolder(folder, RootPath)) {
    const int root = RootFolder();
    if (root < 0 || folder == RootPath) return root;
    fd = OpenBeneath(root, Below(folder, RootPath), RootSpellings, false);
  } else if (Base >= 0 && IsInsideFolder(RootPath, folder) && IsInsideFolder(folder, BasePath)) {
    // On the way to a project folder the commit creates.
    if (folder == BasePath) return Base;
    fd = OpenBeneath(Base, Below(folder, BasePath), RootSpellings, true);
    if (fd < 0 && errno == ELOOP) errno = EXDEV;
  } else {
    errno = Base < 0 ? BaseError : EXDEV;
    return -1;
  }
  if (fd >= 0) Opened.emplace(folder, fd);
  return fd;
}

bool TFoldersBeneath::Place(const std::string& path, TPlace& place) {
  const std::size_t cut = path.rfind(kPathSeparator);
  if (path.empty() || path.front() != kPathSeparator || cut == path.size() - 1) {
    errno = EINVAL;
    return false;
  }
  place.Name = path.substr(cut + 1);
  if (place.Name == "." || place.Name == "..") {
    errno = EXDEV;
    return false;
  }
  place.Folder = Folder(ParentFolder(path));
  return place.Folder >= 0;
}

void SetWalkBeneathForTests(bool walk) { WalkForTests = walk; }
