// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "files/files.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include "files/block_writer.h"
#include "platform/paths.h"

namespace {

// Bytes an output file collects before it hands them to the stream: few system calls, little
// memory.
constexpr std::size_t kPendingBlock = 64 * 1024;

// Past this many bytes a file is written by the writer thread (files/block_writer.h). Starting the
// thread costs the generator a tenth of a millisecond or more, and the thread can take
// milliseconds before it first runs and makes its blocks ready: a file of a megabyte or two would
// end before the thread could take a block.
constexpr std::size_t kWriteBehindAfter = 2 << 20;

// The least room in Pending worth converting a piece of a span into.
constexpr std::size_t kMinPiece = 64;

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

MODiskFile::MODiskFile(TLineEnds lineEnds) : LineEnds(lineEnds) {}

MODiskFile::~MODiskFile() { Close(); }

bool MODiskFile::Open(const char* path) {
  Path = path ? path : "";
  if (IsOpen()) return false;
  Fd = ::open(NativePath(Path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (Fd < 0) return false;
  if (!OwnBlock) OwnBlock = std::make_unique_for_overwrite<char[]>(kPendingBlock);
  Pending = OwnBlock.get();
  PendingCapacity = kPendingBlock;
  PendingSize = 0;
  WrittenSize = 0;
  MayWriteBehind = true;
  Failure = 0;
  return true;
}

void MODiskFile::Close() {
  if (!IsOpen()) return;
  WriteRest();
  ::close(Fd);
  Fd = -1;
}

void MODiskFile::Note(int error) {
  if (error != 0 && Failure == 0) Failure = error;
}

bool MODiskFile::Failed() const { return Failure != 0 || (Behind && Behind->Failed()); }

void MODiskFile::PassPending() {
  if (InRing) {
    Pending = Behind->Pass(Pending, PendingSize);
    PendingSize = 0;
    return;
  }
  Note(WriteWhole(Fd, {Pending, PendingSize}));
  WrittenSize += PendingSize;
  PendingSize = 0;
  if (Behind) {
    // The file has the writer thread: its blocks take over once it has one ready.
    if (char* const block = Behind->TakeReady()) {
      Pending = block;
      PendingCapacity = TBlockWriter::kBlockSize;
      InRing = true;
    }
    return;
  }
  if (!MayWriteBehind || WrittenSize < kWriteBehindAfter) return;
  MayWriteBehind = TBlockWriter::OfProcess().Begin(Fd);
  if (MayWriteBehind) Behind = &TBlockWriter::OfProcess();
}

void MODiskFile::WriteRest() {
  if (!InRing) Note(WriteWhole(Fd, {Pending, PendingSize}));
  if (Behind) Note(Behind->End(InRing ? Pending : nullptr, InRing ? PendingSize : 0));
  Behind = nullptr;
  InRing = false;
  Pending = OwnBlock.get();
  PendingCapacity = kPendingBlock;
  PendingSize = 0;
}

bool MODiskFile::WriteBlock(const void* data, int size) {
  if (!IsOpen() || size < 0) return false;
  // The bytes join the text in Pending as they stand, no line end converted.
  const auto* bytes = static_cast<const char*>(data);
  auto left = static_cast<std::size_t>(size);
  while (left > 0) {
    if (PendingSize == PendingCapacity) PassPending();
    const std::size_t piece = std::min(left, PendingCapacity - PendingSize);
    std::memcpy(Pending + PendingSize, bytes, piece);
    PendingSize += piece;
    bytes += piece;
    left -= piece;
  }
  return !Failed();
}

bool MODiskFile::WriteText(const char* text) {
  if (!IsOpen() || !text) return false;
  WriteSpan(text, std::strlen(text));
  return *text != '\0' && !Failed();
}

bool MODiskFile::WriteChar(int c) {
  if (!IsOpen()) return true;
  if (PendingCapacity - PendingSize < 2) PassPending();
  if (c == '\n' && LineEnds == TLineEnds::CrLf) Pending[PendingSize++] = '\r';
  Pending[PendingSize++] = static_cast<char>(c);
  return true;
}

bool MODiskFile::WriteSpan(const char* data, std::size_t size) {
  if (!IsOpen()) return true;
  while (size > 0) {
    // Converted, a piece can grow to twice its length; it takes at most what Pending has left.
    if (PendingCapacity - PendingSize < kMinPiece) PassPending();
    const std::size_t piece = std::min(size, (PendingCapacity - PendingSize) / 2);
    char* const to = Pending + PendingSize;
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
  if (!IsOpen()) return {};
  if (PendingCapacity - PendingSize < std::min(least, kMaxDirectLeast)) PassPending();
  return {Pending + PendingSize, PendingCapacity - PendingSize};
}

bool MODiskFile::Commit() {
  if (!IsOpen()) return true;
  WriteRest();
  if (::close(Fd) != 0) Note(errno);  // a quota met late
  Fd = -1;
  return Failure == 0;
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
