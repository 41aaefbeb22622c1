// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "plan/text_merge.h"

#include <mbedtls/sha1.h>
#include <mbedtls/version.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "plan/merge_module.h"

namespace {

TKezMergeBytes Bytes(std::string_view text) { return {text.data(), text.size()}; }

// The module's text, owned here; a failed call's text is its reason.
std::string Taken(TKezMergeText text) {
  const std::unique_ptr<char, decltype(&std::free)> owned(text.Bytes, &std::free);
  return std::string(text.Bytes ? text.Bytes : "", text.Size);
}

[[noreturn]] void Failed(const char* what, std::string reason) {
  throw TTextMergeError(reason.empty() ? std::string(what) + ": failed" : std::move(reason));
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

}  // namespace

TMergedText MergeTexts(std::string_view base, std::string_view mine, std::string_view theirs) {
  const TKezMergeFunctions& module = MergeModule();
  const TLines lines = LinesOf(base, mine, theirs);
  TKezMergeText result{};
  const int status = module.Merge(Bytes(lines.Texts[0]), Bytes(lines.Texts[1]), Bytes(lines.Texts[2]), "mine",
                                  "theirs", &result);
  std::string text = Taken(result);
  if (status < 0) Failed("merge", std::move(text));
  TMergedText merged;
  merged.Clean = status == 1;
  merged.Text = lines.CrLf ? WithCrLf(text) : std::move(text);
  return merged;
}

bool IsBinaryContent(std::string_view bytes) { return MergeModule().IsBinary(Bytes(bytes)) == 1; }

std::string DiffText(std::string_view from, const std::string& fromName, std::string_view to,
                     const std::string& toName, const std::string& path) {
  if (from == to) return {};
  const TKezMergeFunctions& module = MergeModule();
  const TLines lines = LinesOf(from, from, to);
  const std::string fromPrefix = fromName + "/";
  const std::string toPrefix = toName + "/";
  TKezMergeText result{};
  const int status = module.Diff(Bytes(lines.Texts[1]), Bytes(lines.Texts[2]), path.c_str(), fromPrefix.c_str(),
                                 toPrefix.c_str(), &result);
  std::string diff = Taken(result);
  if (status < 0) Failed("diff", std::move(diff));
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
// bytes. Computed here rather than by libgit2: a run that writes a copy loads neither the merge
// module nor libgit2, and setting libgit2 up loads the system's certificate store.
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
