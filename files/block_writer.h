// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// A long output file's bytes written by a thread of its own while the generator fills the
// following block: the kernel's part of a write (copying the bytes into the page cache, charging
// them) then overlaps the generator's work instead of following it. The blocks go round a ring of
// a few large ones; the two sides meet at a mutex each time a block changes hands and wait for
// each other only when the ring is full (the file system is the slower side) or empty (the
// generator is), so an output of tens of megabytes costs a few hundred hand-overs, and neither
// side spins or yields. The thread lives from Start to Finish, which the file calls before it is
// closed, and holds back every signal, so a signal always reaches a thread the program chose.
#include <array>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

// Writes all of bytes to fd, again after an interruption; 0, or the errno of the write that
// failed (ENOSPC for one that wrote nothing).
int WriteWhole(int fd, std::string_view bytes);

class TBlockWriter {
public:
  static constexpr std::size_t kBlockSize = 256 * 1024;

  TBlockWriter() = default;
  TBlockWriter(const TBlockWriter&) = delete;
  TBlockWriter& operator=(const TBlockWriter&) = delete;
  // Writes what is queued and ends the thread, as Finish does.
  ~TBlockWriter();

  // Starts the thread that writes to fd; the first block to fill (kBlockSize bytes), or null when
  // no thread or memory could be had: the caller then writes itself.
  char* Start(int fd);
  bool Running() const { return Thread.joinable(); }
  // Queues the first size bytes of block, the one given last, behind the blocks before it, and
  // answers the following block to fill, waiting while every block is queued.
  char* Pass(char* block, std::size_t size);
  // Queues the first size bytes of block, waits until every queued block is written and ends the
  // thread; 0, or the errno of the first write that failed since Start.
  int Finish(char* block, std::size_t size);
  // Whether a write has failed since Start.
  bool Failed();

private:
  static constexpr std::size_t kBlocks = 4;
  // A generator that found the ring full goes on when this many blocks are free again: half the
  // wake-ups of one a block, and the thread still has the other half to write meanwhile.
  static constexpr std::size_t kRefill = kBlocks / 2;

  struct TQueued {
    char* Block = nullptr;
    std::size_t Size = 0;
  };

  void Run();
  void Queue(char* block, std::size_t size);
  void GiveBackBlocks();

  std::mutex Lock;
  std::condition_variable WorkCame;  // the thread waits for a block or the end
  std::condition_variable RoomCame;  // the generator waits for free blocks
  std::array<std::unique_ptr<char[]>, kBlocks> Blocks;
  std::array<TQueued, kBlocks> Queued;  // a ring: Head, then Count blocks in the order written
  std::size_t Head = 0;
  std::size_t Count = 0;
  std::array<char*, kBlocks> Free{};  // the first FreeCount are not in use
  std::size_t FreeCount = 0;
  bool Ending = false;
  int Failure = 0;  // errno of the first write that failed
  int Fd = -1;
  std::thread Thread;
};
