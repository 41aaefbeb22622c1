// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// A long output file's bytes written by a thread of its own while the generator fills the
// following block: the kernel's part of a write (copying the bytes into the page cache, charging
// them) then overlaps the generator's work instead of following it. The blocks go round a ring of
// a few large ones; the two sides meet at a mutex each time a block changes hands and wait for
// each other only when the ring is full (the file system is the slower side) or empty (the
// generator is), so an output of tens of megabytes costs a block handed over every 256 KiB and
// some tens of waits, and neither side spins or yields.
//
// A new thread can take milliseconds before it first runs, and a block's first use faults in its
// pages: the thread makes its blocks ready itself, and until it has one the generator goes on
// writing the file itself. The thread lives from Start to Finish, which the file calls before it
// is closed, and holds back every signal, so a signal always reaches a thread the program chose.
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

  // Starts the thread that writes to fd: false when no thread could be had (the caller then
  // writes itself). The thread first makes its blocks ready.
  bool Start(int fd);
  bool Running() const { return Thread.joinable(); }
  // A block to fill (kBlockSize bytes) when the thread has one ready, else null; never waits.
  // The caller writes itself until it has one.
  char* TakeReady();
  // Queues the first size bytes of block, the one given last, behind the blocks before it, and
  // answers the following block to fill, waiting while every block is queued.
  char* Pass(char* block, std::size_t size);
  // Queues the first size bytes of block (none when size is 0), waits until every queued block
  // is written and ends the thread; 0, or the errno of the first write that failed since Start.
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
  // Blocks[index], allocated and its pages touched; null when there is no memory for it.
  char* Prepare(std::size_t index);
  // Writes the first queued block and frees it.
  void WriteFirst(std::unique_lock<std::mutex>& lock);
  // Adds block to the free ones, waking the generator when it waits for them.
  void MakeFree(char* block, std::unique_lock<std::mutex>& lock);
  void Queue(char* block, std::size_t size);
  void GiveBackBlocks();

  std::mutex Lock;
  std::condition_variable WorkCame;  // the thread waits for a block or the end
  std::condition_variable RoomCame;  // the generator waits for free blocks
  // The ring's blocks, the first Owned of them ready: the thread's until it ends.
  std::array<std::unique_ptr<char[]>, kBlocks> Blocks;
  std::size_t Owned = 0;
  std::array<TQueued, kBlocks> Queued;  // a ring: Head, then Count blocks in the order written
  std::size_t Head = 0;
  std::size_t Count = 0;
  std::array<char*, kBlocks> Free{};  // the first FreeCount are not in use
  std::size_t FreeCount = 0;
  std::size_t Wanted = 0;  // the free blocks the waiting generator waits for; 0: it does not wait
  bool Ending = false;
  int Failure = 0;  // errno of the first write that failed
  int Fd = -1;
  std::thread Thread;
};
