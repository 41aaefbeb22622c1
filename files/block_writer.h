// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#pragma once
// A long output file's bytes written by a thread of its own while the generator fills the
// following block: the kernel's part of a write (copying the bytes into the page cache, charging
// them) then overlaps the generator's work instead of following it. The blocks go round a ring of
// a few large ones; the two sides meet at a mutex each time a block changes hands and wait for
// each other only when the ring is full (the file system is the slower side) or empty (the
// generator is): a block changes hands every 256 KiB, a wait comes at most every second block,
// and neither side spins or yields.
//
// One file at a time has the writer, from Begin to End; End returns when every block of the file
// is written, before the file is closed. The thread starts at the first Begin and then waits for
// the following file: a new thread can take milliseconds before it first runs, and a block's first
// use faults in its pages, so the thread makes its blocks ready itself, and until it has one the
// file writes itself. Idle, the thread costs nothing but its memory; it holds back every signal,
// so a signal always reaches a thread the program chose.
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
  // The thread's name, as ps and a debugger show it.
  static constexpr const char* kThreadName = "kez-writer";

  // The writer of the process's files; it lives as long as the process.
  static TBlockWriter& OfProcess();

  TBlockWriter() = default;
  TBlockWriter(const TBlockWriter&) = delete;
  TBlockWriter& operator=(const TBlockWriter&) = delete;
  // Ends the thread; the file that has the writer, if any, has ended first.
  ~TBlockWriter();

  // Takes the writer for the file fd, starting its thread the first time: false when another
  // file has it or no thread can be had (where the process may run on one processor only, a
  // second thread would only take turns with the first). The file then writes itself.
  bool Begin(int fd);
  // A block to fill (kBlockSize bytes) when the thread has one ready, else null; never waits.
  char* TakeReady();
  // Queues the first size bytes of block, the one given last, behind the blocks before it, and
  // answers the following block to fill, waiting while every block is queued.
  char* Pass(char* block, std::size_t size);
  // Queues the first size bytes of block (none when block is null) and waits until every block of
  // the file is written; 0, or the errno of the first write that failed since Begin. The writer
  // is free for another file.
  int End(char* block, std::size_t size);
  // Whether a write of the file has failed since Begin.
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
  // Wakes the generator when what it waits for has come.
  void WakeGenerator(std::unique_lock<std::mutex>& lock);
  void Queue(char* block, std::size_t size);

  std::mutex Lock;
  std::condition_variable WorkCame;       // the thread waits for a block or the end
  std::condition_variable GeneratorWakes;  // the generator waits for free blocks or the last write
  // The ring's blocks, the first Owned of them ready; the thread alone touches the array.
  std::array<std::unique_ptr<char[]>, kBlocks> Blocks;
  std::size_t Owned = 0;
  std::array<TQueued, kBlocks> Queued;  // a ring: Head, then Count blocks in the order written
  std::size_t Head = 0;
  std::size_t Count = 0;
  std::array<char*, kBlocks> Free{};  // the first FreeCount are not in use
  std::size_t FreeCount = 0;
  std::size_t Wanted = 0;  // the free blocks the waiting generator waits for; 0: it does not wait
  bool Draining = false;   // the generator waits for the last block of its file to be written
  bool Taken = false;      // a file has the writer
  bool MayGrow = true;     // false once a block could not be had
  bool MayStart = true;    // false once a thread could not be had
  bool Quitting = false;   // the thread is to end
  int Fd = -1;             // the file that has the writer
  int Failure = 0;         // errno of the file's first write that failed
  std::thread Thread;
};
