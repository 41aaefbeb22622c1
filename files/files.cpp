// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "files/files.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>

#include <sys/types.h>
#include <unistd.h>

#include "platform/paths.h"

namespace {

// Bytes an output file collects before it hands them to the stream: few system calls, little
// memory.
constexpr std::size_t kPendingBlock = 64 * 1024;

// The least room in Pending worth converting a piece of a span into.
constexpr std::size_t kMinPiece = 64;

std::FILE* OpenNative(const char* path, const char* mode) {
  return std::fopen(NativePath(path ? path : "").c_str(), mode);
}

// Only a regular file can be read as a script. The C library opens a directory for reading and
// its first read fails, which would look like an empty file; a FIFO would block the open until
// a writer comes, and a device might never end: every one of them is refused at once.
std::FILE* OpenRegularForReading(const std::string& path) {
  const int fd = OpenRegularFileForReading(path);
  if (fd < 0) return nullptr;
  std::FILE* stream = ::fdopen(fd, "rb");
  if (!stream) ::close(fd);
  return stream;
}

}  // namespace

// ---- MIDiskFile ----

MIDiskFile::MIDiskFile(std::size_t bufferSize) : BufferSize(bufferSize > 0 ? bufferSize : 1) {}

MIDiskFile::~MIDiskFile() { Close(); }

bool MIDiskFile::Open(const char* path) {
  Path = path ? path : "";
  if (Stream) return false;
  Stream = OpenRegularForReading(Path);
  // The file is read a block at a time into Buffer; a second buffer in stdio would only copy.
  if (Stream) std::setvbuf(Stream, nullptr, _IONBF, 0);
  Pos = End = 0;
  return IsOpen();
}

void MIDiskFile::Close() {
  if (!Stream) return;
  std::fclose(Stream);
  Stream = nullptr;
  Pos = End = 0;
}

bool MIDiskFile::Refill() {
  if (!Buffer) Buffer = std::make_unique_for_overwrite<char[]>(BufferSize);
  Pos = 0;
  End = std::fread(Buffer.get(), 1, BufferSize, Stream);
  return End > 0;
}

void MIDiskFile::Suspend() {
  if (!Stream || !Buffer) return;
  // Only a regular file is read, so the stream can go back; where it cannot, the buffer stays.
  if (Pos < End && ::fseeko(Stream, -static_cast<off_t>(End - Pos), SEEK_CUR) != 0) return;
  Buffer.reset();
  Pos = End = 0;
}

int MIDiskFile::GetChar() {
  if (!Stream || !Fill()) return kEndOfInput;
  const unsigned char c = static_cast<unsigned char>(Buffer[Pos++]);
  // Text mode: CR LF arrives as LF; a lone CR stays a CR. The LF may be the first byte of the
  // following block.
  if (c == '\r' && Fill() && Buffer[Pos] == '\n') {
    ++Pos;
    return '\n';
  }
  return c;
}

std::string_view MIDiskFile::PeekBuffered() {
  if (!Stream || !Fill()) return {};
  return {Buffer.get() + Pos, End - Pos};
}

void MIDiskFile::SkipBuffered(std::size_t count) { Pos += std::min(count, End - Pos); }

int MIDiskFile::ReadBlock(void* buffer, int size) {
  if (!Stream || size <= 0) return 0;
  // The bytes come as they stand in the file: first those buffered already, then the rest.
  auto* target = static_cast<char*>(buffer);
  const std::size_t wanted = static_cast<std::size_t>(size);
  const std::size_t buffered = std::min(wanted, End - Pos);
  if (buffered > 0) std::memcpy(target, Buffer.get() + Pos, buffered);
  Pos += buffered;
  if (buffered == wanted) return 1;
  return static_cast<int>(std::fread(target + buffered, wanted - buffered, 1, Stream));
}

char* MIDiskFile::ReadLine(char* buffer, int size) {
  if (!Stream || size <= 0) return nullptr;
  int used = 0;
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
  if (!Stream) return false;
  // Pending is the only buffer; stdio would copy every block once more.
  std::setvbuf(Stream, nullptr, _IONBF, 0);
  if (!Pending) Pending = std::make_unique<char[]>(kPendingBlock);
  PendingSize = 0;
  Failure = 0;
  return true;
}

void MODiskFile::Close() {
  if (!Stream) return;
  FlushPending();
  std::fclose(Stream);
  Stream = nullptr;
}

bool MODiskFile::Noted(bool fine) {
  if (!fine && Failure == 0) Failure = errno != 0 ? errno : EIO;
  return fine;
}

void MODiskFile::FlushPending() {
  if (PendingSize == 0) return;
  errno = 0;
  Noted(std::fwrite(Pending.get(), 1, PendingSize, Stream) == PendingSize);
  PendingSize = 0;
}

bool MODiskFile::WriteBlock(const void* data, int size) {
  if (!Stream || size < 0) return false;
  if (size == 0) return true;
  FlushPending();
  errno = 0;
  return Noted(std::fwrite(data, static_cast<std::size_t>(size), 1, Stream) == 1);
}

bool MODiskFile::WriteText(const char* text) {
  if (!Stream || !text) return false;
  WriteSpan(text, std::strlen(text));
  return *text != '\0' && !std::ferror(Stream);
}

bool MODiskFile::WriteChar(int c) {
  if (!Stream) return true;
  if (kPendingBlock - PendingSize < 2) FlushPending();
  if (c == '\n' && LineEnds == TLineEnds::CrLf) Pending[PendingSize++] = '\r';
  Pending[PendingSize++] = static_cast<char>(c);
  return true;
}

bool MODiskFile::WriteSpan(const char* data, std::size_t size) {
  if (!Stream) return true;
  while (size > 0) {
    // Converted, a piece can grow to twice its length; it takes at most what Pending has left.
    if (kPendingBlock - PendingSize < kMinPiece) FlushPending();
    const std::size_t piece = std::min(size, (kPendingBlock - PendingSize) / 2);
    char* const to = Pending.get() + PendingSize;
    if (LineEnds == TLineEnds::CrLf) {
      PendingSize += CopyWithCrLf(data, piece, to);
    } else {
      std::memcpy(to, data, piece);
      PendingSize += piece;
    }
    data += piece;
    size -= piece;
  }
  return true;
}

std::span<char> MODiskFile::BeginDirectWrite(std::size_t least) {
  if (!Stream) return {};
  if (kPendingBlock - PendingSize < std::min(least, kMaxDirectLeast)) FlushPending();
  return {Pending.get() + PendingSize, kPendingBlock - PendingSize};
}

bool MODiskFile::Commit() {
  if (!Stream) return true;
  FlushPending();
  errno = 0;
  const bool flushed = Noted(std::fflush(Stream) == 0 && !std::ferror(Stream));
  errno = 0;
  const bool closed = Noted(std::fclose(Stream) == 0);  // a quota met late
  Stream = nullptr;
  return flushed && closed;
}

// ---- whole texts ----

std::string ReadRestOfText(MIFile& file) {
  std::string text;
  for (std::string_view view = file.PeekBuffered(); !view.empty(); view = file.PeekBuffered()) {
    const std::size_t taken = file.FoldsCrLf() ? AppendFoldingCrLf(text, view) : (text.append(view), view.size());
    file.SkipBuffered(taken);
    // A CR at the end of the view: GetChar sees the byte after it.
    if (taken < view.size()) text += static_cast<char>(file.GetChar());
  }
  for (int c = file.GetChar(); c != kEndOfInput; c = file.GetChar()) text += static_cast<char>(c);
  return text;
}
std::string MODiskFile::FailureReason() const { return Failure != 0 ? std::strerror(Failure) : std::string(); }

// ---- default openers ----

std::unique_ptr<MIFile> DefaultOpenInput(const char* path) {
  auto file = std::make_unique<MIDiskFile>();
  if (!file->Open(path)) return nullptr;
  return file;
}

std::unique_ptr<MOFile> DefaultOpenOutput(const char* path) {
  auto file = std::make_unique<MODiskFile>();
  if (!file->Open(path)) return nullptr;
  return file;
}
