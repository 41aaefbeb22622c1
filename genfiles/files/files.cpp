/*
 * Reads and writes disk files through C streams and converts line ends itself. The streams are
 * opened in binary mode; character and line reads turn CR LF into LF, character and text writes
 * turn LF into CR LF, and block calls pass bytes unchanged. Each object owns one stream, null
 * while closed, and closes it at the latest in its destructor. A writer that must know whether its
 * data got out ends with Commit, since Close reports nothing.
 */
#include "genfiles/files/files.h"

#include <cstring>
#include <memory>

#include "platform/paths.h"

namespace {

std::FILE* OpenNative(const char* path, const char* mode) {
  return std::fopen(NativePath(path ? path : "").c_str(), mode);
}

}  // namespace

// ---- MIDiskFile ----

MIDiskFile::~MIDiskFile() { Close(); }

bool MIDiskFile::Open(const char* path) {
  Path = path ? path : "";
  if (Stream) return false;
  Stream = OpenNative(Path.c_str(), "rb");
  return IsOpen();
}

void MIDiskFile::Close() {
  if (!Stream) return;
  std::fclose(Stream);
  Stream = nullptr;
}

int MIDiskFile::GetChar() {
  if (!Stream) return kEndOfInput;
  int c = getc_unlocked(Stream);
  if (c == '\r') {
    // Text mode: CR LF arrives as LF; a lone CR stays a CR.
    const int next = getc_unlocked(Stream);
    if (next == '\n') return '\n';
    // The byte after a lone CR goes back to be read next, so CR CR LF arrives as CR, then LF.
    if (next != EOF) ungetc(next, Stream);
  }
  return c == EOF ? kEndOfInput : c;
}

int MIDiskFile::ReadBlock(void* buffer, int size) {
  if (!Stream || size <= 0) return 0;
  return static_cast<int>(std::fread(buffer, static_cast<std::size_t>(size), 1, Stream));
}

char* MIDiskFile::ReadLine(char* buffer, int size) {
  if (!Stream || size <= 0) return nullptr;
  int used = 0;
  // One byte stays free for the terminating zero. A longer line continues in the next call: with
  // size 4, "abcdef" arrives as "abc" and "def".
  while (used < size - 1) {
    const int c = GetChar();
    if (c == kEndOfInput) break;
    buffer[used++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  if (used == 0) return nullptr;
  buffer[used] = '\0';
  return buffer;
}

// ---- MODiskFile ----

MODiskFile::~MODiskFile() { Close(); }

bool MODiskFile::Open(const char* path) {
  Path = path ? path : "";
  if (Stream) return false;
  Stream = OpenNative(Path.c_str(), "wb+");
  return IsOpen();
}

void MODiskFile::Close() {
  if (!Stream) return;
  std::fclose(Stream);
  Stream = nullptr;
}

bool MODiskFile::WriteBlock(const void* data, int size) {
  if (!Stream || size < 0) return false;
  if (size == 0) return true;
  return std::fwrite(data, static_cast<std::size_t>(size), 1, Stream) == 1;
}

bool MODiskFile::WriteText(const char* text) {
  if (!Stream || !text) return false;
  for (const char* p = text; *p; ++p) WriteChar(static_cast<unsigned char>(*p));
  // WriteChar does not report a failed write, so the stream's error mark is asked; it also
  // remembers earlier failures.
  return *text != '\0' && !std::ferror(Stream);
}

bool MODiskFile::WriteChar(int c) {
  if (!Stream) return true;
  if (c == '\n') putc_unlocked('\r', Stream);
  putc_unlocked(c, Stream);
  return true;
}

bool MODiskFile::Commit() {
  if (!Stream) return true;
  const bool flushed = std::fflush(Stream) == 0 && !std::ferror(Stream);
  // Closes even after a failed flush, and clearing Stream keeps the destructor from closing it
  // twice.
  const bool closed = std::fclose(Stream) == 0;
  Stream = nullptr;
  return flushed && closed;
}

// ---- default openers ----

MIFile* DefaultOpenInput(const char* path) {
  auto file = std::make_unique<MIDiskFile>();
  // The caller takes ownership only of an opened file; a failed one is deleted here.
  return file->Open(path) ? file.release() : nullptr;
}

MOFile* DefaultOpenOutput(const char* path) {
  auto file = std::make_unique<MODiskFile>();
  return file->Open(path) ? file.release() : nullptr;
}
