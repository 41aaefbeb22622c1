// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// The folders a commit (or a roll back) changes, opened beneath its project folder. The plan
// resolved every path through the links that existed then; between the plan and each write
// anybody who can write the project folder may swap a folder of it for a link that leads out.
// So nothing is changed by path: each folder is opened once beneath the project folder (a link
// that stays inside still resolves, one that leads out, or a "..", fails with EXDEV), and every
// create, link, rename and removal acts on a name in a folder opened so.
//
// The kernel's openat2 with RESOLVE_BENEATH opens a folder; where it is missing (an old kernel,
// a filter that refuses it) or refuses an absolute link, the path is walked a name at a time,
// each opened without following a link, and the links are resolved here within the folder: an
// absolute one only when it names the project folder or a path in it.
#include <map>
#include <string>
#include <vector>

class TFoldersBeneath {
public:
  // folder: the project folder, as the run names it. It need not exist yet (the commit creates
  // it): then its nearest parent that exists is opened, and the folders up to it are reached
  // without following any link.
  explicit TFoldersBeneath(const std::string& folder);
  ~TFoldersBeneath();
  TFoldersBeneath(const TFoldersBeneath&) = delete;
  TFoldersBeneath& operator=(const TFoldersBeneath&) = delete;

  // Where path is: its folder, opened (once) beneath the project folder, and its last name.
  // False with errno when the folder cannot be opened: EXDEV when it lies outside the project
  // folder or now leads out of it, ENOENT when it is gone, ...
  struct TPlace {
    int Folder = -1;
    std::string Name;
  };
  bool Place(const std::string& path, TPlace& place);

  // The project folder with its links resolved: every path handed to Place is in it.
  const std::string& Root() const { return RootPath; }

private:
  int Folder(const std::string& folder);
  int RootFolder();

  std::string RootPath;
  std::vector<std::string> RootSpellings;  // the names an absolute link may give the project folder
  std::string BasePath;                    // the project folder, or its nearest parent that exists
  int Base = -1;
  int BaseError = 0;                       // why Base could not be opened
  int RootFd = -1;                         // Base when the project folder existed
  std::map<std::string, int> Opened;
};

// A seam for tests: true makes every folder open walk the path itself, as where openat2 is missing.
void SetWalkBeneathForTests(bool walk);
