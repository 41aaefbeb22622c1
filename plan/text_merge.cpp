// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "plan/text_merge.h"

#include <git2.h>
#include <mbedtls/sha1.h>
#include <mbedtls/version.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace {

// libgit2 sets itself up once, before its first use, and is shut down with the static objects of
// the code that used it: at the program's end, or when the expert library that holds this code is
// unloaded, which would otherwise leave libgit2's global state behind in an unloaded library.
class TLibgit2 {
public:
  TLibgit2() { git_libgit2_init(); }
  ~TLibgit2() { git_libgit2_shutdown(); }
  TLibgit2(const TLibgit2&) = delete;
  TLibgit2& operator=(const TLibgit2&) = delete;
};

void UseLibgit2() { static const TLibgit2 libgit2; }

// A failed libgit2 call leaves only memory to blame: the inputs are buffers.
void Check(int status, const char* what) {
  if (status >= 0) return;
  const git_error* error = git_error_last();
  throw std::runtime_error(std::string(what) + ": " + (error && error->message ? error->message : "failed"));
}

enum class TLineEnds { None, Lf, CrLf, Mixed };

TLineEnds LineEndsOf(std::string_view text) {
  std::size_t lf = 0;
  std::size_t crLf = 0;
  for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
    ++lf;
    if (at > 0 && text[at - 1] == '\r') ++crLf;
  }
  if (lf == 0) return TLineEnds::None;
  if (crLf == lf) return TLineEnds::CrLf;
  return crLf == 0 ? TLineEnds::Lf : TLineEnds::Mixed;
}

std::string WithoutCr(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) plain += text[i];
  return plain;
}

std::string WithCrLf(std::string_view text) {
  std::string crLf;
  crLf.reserve(text.size() + text.size() / 32);
  for (char c : text) {
    if (c == '\n') crLf += '\r';
    crLf += c;
  }
  return crLf;
}

// The texts as their lines with LF ends, when that can be undone exactly: none of them mixes
// CR LF with LF. Otherwise the texts stay as they are and the CRs are part of the lines.
struct TLines {
  std::string Texts[3];
  bool CrLf = false;  // put CR LF back into the result
};

TLines LinesOf(std::string_view base, std::string_view mine, std::string_view theirs) {
  const std::string_view texts[3] = {base, mine, theirs};
  TLineEnds ends[3];
  std::transform(std::begin(texts), std::end(texts), std::begin(ends), LineEndsOf);
  TLines lines;
  const bool undoable = std::none_of(std::begin(ends), std::end(ends), [](TLineEnds e) { return e == TLineEnds::Mixed; });
  for (int i = 0; i < 3; ++i)
    lines.Texts[i] = undoable && ends[i] == TLineEnds::CrLf ? WithoutCr(texts[i]) : std::string(texts[i]);
  // The result ends its lines as the file on disk does; one without any line end follows theirs.
  const TLineEnds shown = ends[1] == TLineEnds::None ? ends[2] : ends[1];
  lines.CrLf = undoable && shown == TLineEnds::CrLf;
  return lines;
}

git_merge_file_input Input(const std::string& text) {
  git_merge_file_input input = GIT_MERGE_FILE_INPUT_INIT;
  input.ptr = text.data();
  input.size = text.size();
  return input;
}

}  // namespace

TMergedText MergeTexts(std::string_view base, std::string_view mine, std::string_view theirs) {
  UseLibgit2();
  const TLines lines = LinesOf(base, mine, theirs);
  const git_merge_file_input ancestor = Input(lines.Texts[0]);
  const git_merge_file_input ours = Input(lines.Texts[1]);
  const git_merge_file_input other = Input(lines.Texts[2]);
  git_merge_file_options options = GIT_MERGE_FILE_OPTIONS_INIT;
  options.our_label = "mine";
  options.their_label = "theirs";
  git_merge_file_result result = {};
  Check(git_merge_file(&result, &ancestor, &ours, &other, &options), "merge");
  const std::unique_ptr<git_merge_file_result, void (*)(git_merge_file_result*)> owned(&result, git_merge_file_result_free);
  TMergedText merged;
  merged.Clean = result.automergeable != 0;
  merged.Text.assign(result.ptr ? result.ptr : "", result.len);
  if (lines.CrLf) merged.Text = WithCrLf(merged.Text);
  return merged;
}

bool IsBinaryContent(std::string_view bytes) {
  UseLibgit2();
  return git_blob_data_is_binary(bytes.data(), bytes.size()) != 0;
}

std::string DiffText(std::string_view from, const std::string& fromName, std::string_view to,
                     const std::string& toName, const std::string& path) {
  if (from == to) return {};
  UseLibgit2();
  const TLines lines = LinesOf(from, from, to);
  git_diff_options options = GIT_DIFF_OPTIONS_INIT;
  const std::string fromPrefix = fromName + "/";
  const std::string toPrefix = toName + "/";
  options.old_prefix = fromPrefix.c_str();
  options.new_prefix = toPrefix.c_str();
  git_patch* patch = nullptr;
  Check(git_patch_from_buffers(&patch, lines.Texts[1].data(), lines.Texts[1].size(), path.c_str(),
                               lines.Texts[2].data(), lines.Texts[2].size(), path.c_str(), &options),
        "diff");
  const std::unique_ptr<git_patch, void (*)(git_patch*)> owned(patch, git_patch_free);
  git_buf text = {nullptr, 0, 0};
  Check(git_patch_to_buf(&text, patch), "diff");
  std::string diff(text.ptr ? text.ptr : "", text.size);
  git_buf_dispose(&text);
  return diff;
}

namespace {

// SHA-1 by mbed TLS, whose calls lost their "_ret" suffix in its third major version.
class TSha1 {
public:
  TSha1() {
    mbedtls_sha1_init(&Context);
#if MBEDTLS_VERSION_MAJOR >= 3
    Check(mbedtls_sha1_starts(&Context));
#else
    Check(mbedtls_sha1_starts_ret(&Context));
#endif
  }
  ~TSha1() { mbedtls_sha1_free(&Context); }
  TSha1(const TSha1&) = delete;
  TSha1& operator=(const TSha1&) = delete;

  void Add(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
#if MBEDTLS_VERSION_MAJOR >= 3
    Check(mbedtls_sha1_update(&Context, data, bytes.size()));
#else
    Check(mbedtls_sha1_update_ret(&Context, data, bytes.size()));
#endif
  }

  std::array<unsigned char, 20> Digest() {
    std::array<unsigned char, 20> digest{};
#if MBEDTLS_VERSION_MAJOR >= 3
    Check(mbedtls_sha1_finish(&Context, digest.data()));
#else
    Check(mbedtls_sha1_finish_ret(&Context, digest.data()));
#endif
    return digest;
  }

private:
  static void Check(int status) {
    if (status != 0) throw std::runtime_error("hash: failed");
  }
  mbedtls_sha1_context Context;
};

}  // namespace

// The id version control gives a file: the SHA-1 of "blob", the size in decimal, a NUL, and the
// bytes. Computed here rather than by libgit2: setting libgit2 up loads the system's certificate
// store, which costs a run that writes a copy more than the rest of its plan.
std::string ContentId(std::string_view bytes) {
  TSha1 sha1;
  const std::string header = "blob " + std::to_string(bytes.size());
  sha1.Add(std::string_view(header.c_str(), header.size() + 1));  // with its NUL
  sha1.Add(bytes);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(40);
  for (const unsigned char byte : sha1.Digest()) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 0xF];
  }
  return hex;
}
