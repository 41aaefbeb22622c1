// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "files/memory.h"

#include <algorithm>
#include <cstring>
#include <utility>

// ---- MIMemoryFile ----

MIMemoryFile::MIMemoryFile(std::string path, std::string bytes, std::size_t spanSize, int* openCount)
    : Path(std::move(path)), Bytes(std::move(bytes)), SpanSize(spanSize), OpenCount(openCount) {
  // Counts the files alive, not the opens so far: the destructor takes the one back, so the
  // counter must outlive the file.
  if (OpenCount) ++*OpenCount;
}

MIMemoryFile::~MIMemoryFile() {
  if (OpenCount) --*OpenCount;
}

int MIMemoryFile::ReadBlock(void* buffer, int size) {
  // All or nothing: with 10 bytes left, a request for 16 gives 0 and leaves Pos where it was. Pos
  // never passes Bytes.size(), so the subtraction cannot wrap.
  if (size <= 0 || Bytes.size() - Pos < static_cast<std::size_t>(size)) return 0;
  std::memcpy(buffer, Bytes.data() + Pos, static_cast<std::size_t>(size));
  Pos += static_cast<std::size_t>(size);
  return 1;
}

char* MIMemoryFile::ReadLine(char* buffer, int size) {
  // The end is tested before anything is copied, so a last line without a line feed is still
  // delivered.
  if (size <= 0 || Pos == Bytes.size()) return nullptr;
  int used = 0;
  while (used < size - 1 && Pos < Bytes.size()) {
    const char c = Bytes[Pos++];
    buffer[used++] = c;
    if (c == '\n') break;
  }
  buffer[used] = '\0';
  return buffer;
}

int MIMemoryFile::GetChar() {
  return Pos < Bytes.size() ? static_cast<unsigned char>(Bytes[Pos++]) : kEndOfInput;
}

// A SpanSize of 0 gives an empty view even with bytes left, which sends the caller to GetChar.
std::string_view MIMemoryFile::PeekBuffered() { return std::string_view(Bytes).substr(Pos, SpanSize); }

void MIMemoryFile::SkipBuffered(std::size_t count) { Pos += std::min(count, Bytes.size() - Pos); }

// ---- MOMemoryFile ----

MOMemoryFile::MOMemoryFile(std::string path, TPublish publish, bool failCommit, bool spans,
                           int* openCount)
    : Path(std::move(path)), Publish(std::move(publish)), FailCommit(failCommit), Spans(spans),
      OpenCount(openCount) {
  if (OpenCount) ++*OpenCount;
}

MOMemoryFile::~MOMemoryFile() {
  if (OpenCount) --*OpenCount;
}

namespace {

// The room a direct write gets at the least: few calls for a long copy.
constexpr std::size_t kDirectRoom = 4096;

}  // namespace

// Without Publish nobody takes the bytes in the end, so only Count advances and the text is not
// kept.
void MOMemoryFile::Append(const char* data, std::size_t size) {
  if (Publish) {
    Bytes.resize(Count);  // drops the room of a direct write that was not ended
    Bytes.append(data, size);
  }
  Count += size;
}

bool MOMemoryFile::WriteBlock(const void* data, int size) {
  if (!Open || size < 0) return false;
  Append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  return true;
}

bool MOMemoryFile::WriteText(const char* text) {
  if (!Open || !text) return false;
  Append(text, std::strlen(text));
  return *text != '\0';
}

bool MOMemoryFile::WriteChar(int c) {
  if (!Open) return true;
  const char byte = static_cast<char>(c);
  Append(&byte, 1);
  return true;
}

bool MOMemoryFile::WriteSpan(const char* data, std::size_t size) {
  // The base version passes each byte through WriteChar, so both ways end in Append with the same
  // bytes.
  if (!Spans) return MOFile::WriteSpan(data, size);
  if (Open) Append(data, size);
  return true;
}

// Bytes is grown past Count and cut back by EndDirectWrite: at Count 100 and least 10 it grows to
// 4196, and after 30 bytes used it ends at 130. Without Publish the room is Scratch, overwritten
// from its start each time.
std::span<char> MOMemoryFile::BeginDirectWrite(std::size_t least) {
  if (!Spans || !Open) return {};
  const std::size_t room = std::max(least, kDirectRoom);
  std::string& target = Publish ? Bytes : Scratch;
  const std::size_t start = Publish ? Count : 0;
  target.resize(start + room);
  return {target.data() + start, room};
}

void MOMemoryFile::EndDirectWrite(std::size_t used) {
  Count += used;
  if (Publish) Bytes.resize(Count);
}

bool MOMemoryFile::Commit() {
  if (!Open) return true;
  // Closed before the outcome is known, so a second Commit gives true and publishes nothing again.
  // A file destroyed without Commit publishes nothing either.
  Open = false;
  if (FailCommit) return false;
  if (Publish) {
    Bytes.resize(Count);
    Publish(std::move(Bytes));
  }
  return true;
}

// ---- TMemoryFileSystem ----

bool TMemoryFileSystem::Matches(const std::set<std::string>& paths, const std::string& path) {
  for (const std::string& entry : paths) {
    if (entry == path) return true;
    if (!entry.empty() && entry.back() == '*' && path.compare(0, entry.size() - 1, entry, 0, entry.size() - 1) == 0)
      return true;
  }
  return false;
}

std::unique_ptr<MIFile> TMemoryFileSystem::OpenInput(const char* path) {
  const auto found = Files.find(path ? path : "");
  if (found == Files.end()) return nullptr;
  // The file holds a copy: an output committed under the same path while it is read changes
  // nothing of what it reads.
  return std::make_unique<MIMemoryFile>(found->first, found->second, Spans ? SpanSize : 0, &OpenInputs);
}

std::unique_ptr<MOFile> TMemoryFileSystem::OpenOutput(const char* path) {
  const std::string name = path ? path : "";
  if (Matches(Uncreatable, name)) return nullptr;
  MOMemoryFile::TPublish publish;
  // Files changes at Commit, not at the open, so until then an input opened under this name gets
  // the earlier contents. The function holds this: the file system must outlive its outputs.
  if (KeepOutputs) publish = [this, name](std::string&& bytes) { Files[name] = std::move(bytes); };
  return std::make_unique<MOMemoryFile>(name, std::move(publish), Matches(FailCommit, name), Spans, &OpenOutputs);
}

// The opener holds this too, and must not be called once the file system is gone.
std::function<std::unique_ptr<MIFile>(const char*)> TMemoryFileSystem::InputOpener() {
  return [this](const char* path) { return OpenInput(path); };
}

std::function<std::unique_ptr<MOFile>(const char*)> TMemoryFileSystem::OutputOpener() {
  return [this](const char* path) { return OpenOutput(path); };
}
