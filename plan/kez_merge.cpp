// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
// The merge module: libgit2's merge, diff and binary test on buffers behind the C interface of
// plan/kez_merge.h. Only kez_merge_functions is exported.
#include "plan/kez_merge.h"

#include <git2.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace {

// libgit2 sets itself up once, before its first use, and is shut down with this module's static
// objects, when the process ends.
class TLibgit2 {
public:
  TLibgit2() { git_libgit2_init(); }
  ~TLibgit2() { git_libgit2_shutdown(); }
  TLibgit2(const TLibgit2&) = delete;
  TLibgit2& operator=(const TLibgit2&) = delete;
};

void UseLibgit2() { static const TLibgit2 libgit2; }

// A copy of the bytes the caller owns; no text at all when the memory is not there.
void Give(TKezMergeText* result, const char* bytes, std::size_t size) {
  result->Bytes = static_cast<char*>(std::malloc(size ? size : 1));
  result->Size = result->Bytes ? size : 0;
  if (result->Bytes && size) std::memcpy(result->Bytes, bytes, size);
}

// A failed libgit2 call leaves only memory to blame: the inputs are buffers.
int Fail(TKezMergeText* result, const char* what) noexcept {
  try {
    const git_error* error = git_error_last();
    const std::string reason = std::string(what) + ": " + (error && error->message ? error->message : "failed");
    Give(result, reason.data(), reason.size());
  } catch (const std::exception&) {
    *result = {};  // no reason: the caller says the call failed
  }
  return -1;
}

git_merge_file_input Input(TKezMergeBytes text) {
  git_merge_file_input input = GIT_MERGE_FILE_INPUT_INIT;
  input.ptr = text.Bytes;
  input.size = text.Size;
  return input;
}

int Merge(TKezMergeBytes base, TKezMergeBytes mine, TKezMergeBytes theirs, const char* mineLabel,
          const char* theirsLabel, TKezMergeText* result) {
  *result = {};
  UseLibgit2();
  const git_merge_file_input ancestor = Input(base);
  const git_merge_file_input ours = Input(mine);
  const git_merge_file_input other = Input(theirs);
  git_merge_file_options options = GIT_MERGE_FILE_OPTIONS_INIT;
  options.our_label = mineLabel;
  options.their_label = theirsLabel;
  git_merge_file_result merged = {};
  if (git_merge_file(&merged, &ancestor, &ours, &other, &options) < 0) return Fail(result, "merge");
  Give(result, merged.ptr ? merged.ptr : "", merged.len);
  const int clean = merged.automergeable != 0 ? 1 : 0;
  git_merge_file_result_free(&merged);
  if (!result->Bytes) return -1;
  return clean;
}

int Diff(TKezMergeBytes from, TKezMergeBytes to, const char* path, const char* fromPrefix, const char* toPrefix,
         TKezMergeText* result) {
  *result = {};
  UseLibgit2();
  git_diff_options options = GIT_DIFF_OPTIONS_INIT;
  options.old_prefix = fromPrefix;
  options.new_prefix = toPrefix;
  git_patch* patch = nullptr;
  if (git_patch_from_buffers(&patch, from.Bytes, from.Size, path, to.Bytes, to.Size, path, &options) < 0)
    return Fail(result, "diff");
  const std::unique_ptr<git_patch, void (*)(git_patch*)> owned(patch, git_patch_free);
  git_buf text = {nullptr, 0, 0};
  if (git_patch_to_buf(&text, patch) < 0) return Fail(result, "diff");
  Give(result, text.ptr ? text.ptr : "", text.size);
  git_buf_dispose(&text);
  return result->Bytes ? 0 : -1;
}

int IsBinary(TKezMergeBytes bytes) {
  UseLibgit2();
  return git_blob_data_is_binary(bytes.Bytes, bytes.Size) != 0 ? 1 : 0;
}

constexpr TKezMergeFunctions kFunctions = {Merge, Diff, IsBinary};

}  // namespace

extern "C" __attribute__((visibility("default"))) const TKezMergeFunctions* kez_merge_functions(unsigned version) {
  return version == kKezMergeVersion ? &kFunctions : nullptr;
}
