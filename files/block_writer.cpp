// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "files/block_writer.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>
#include <vector>

#include "files/temporary_files.h"

namespace {

// The blocks of writers that have finished, for the following one: a project of several long
// files allocates (and faults in) the ring's memory once.
class TBlockPool {
public:
  std::unique_ptr<char[]> Take(std::size_t size) {
    {
      const std::lock_guard lock(Lock);
      if (!Blocks.empty()) {
        std::unique_ptr<char[]> block = std::move(Blocks.back());
        Blocks.pop_back();
        return block;
      }
    }
    return std::make_unique_for_overwrite<char[]>(size);
  }

  void Give(std::unique_ptr<char[]> block, std::size_t keep) {
    const std::lock_guard lock(Lock);
    if (Blocks.size() < keep) Blocks.push_back(std::move(block));
  }

private:
  std::mutex Lock;
  std::vector<std::unique_ptr<char[]>> Blocks;
};

// Never destroyed: the process's end gives the memory back without a call a block.
TBlockPool& Pool() {
  static TBlockPool* const pool = new TBlockPool;
  return *pool;
}

// Whether this thread may run on more than one processor: on one, a writer thread only takes
// turns with the generator and adds the switches between them.
bool MayRunOnSeveralProcessors() {
  cpu_set_t processors;
  CPU_ZERO(&processors);
  return ::sched_getaffinity(0, sizeof processors, &processors) != 0 || CPU_COUNT(&processors) > 1;
}

}  // namespace

int WriteWhole(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return written < 0 ? errno : ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

TBlockWriter::~TBlockWriter() {
  if (Running()) Finish(nullptr, 0);
}

bool TBlockWriter::Start(int fd) {
  if (Running() || !MayRunOnSeveralProcessors()) return false;
  Fd = fd;
  Head = Count = FreeCount = Owned = Wanted = 0;
  Ending = false;
  Failure = 0;
  try {
    // The thread takes the signal mask of the thread that makes it.
    const TSignalsHeld held;
    Thread = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void TBlockWriter::Queue(char* block, std::size_t size) {
  Queued[(Head + Count) % kBlocks] = {block, size};
  ++Count;
}

char* TBlockWriter::TakeReady() {
  const std::lock_guard lock(Lock);
  return FreeCount > 0 ? Free[--FreeCount] : nullptr;
}

char* TBlockWriter::Pass(char* block, std::size_t size) {
  std::unique_lock lock(Lock);
  Queue(block, size);
  if (FreeCount == 0) {
    WorkCame.notify_one();
    Wanted = std::min(kRefill, Owned);
    RoomCame.wait(lock, [this] { return Wanted == 0; });
    return Free[--FreeCount];
  }
  char* const next = Free[--FreeCount];
  lock.unlock();
  // Outside the lock, so that a thread it wakes does not wait for the lock at once; no system
  // call unless the thread waits.
  WorkCame.notify_one();
  return next;
}

int TBlockWriter::Finish(char* block, std::size_t size) {
  if (!Running()) return 0;
  {
    const std::lock_guard lock(Lock);
    if (size > 0) Queue(block, size);
    Ending = true;
  }
  WorkCame.notify_one();
  Thread.join();
  GiveBackBlocks();
  return Failure;
}

bool TBlockWriter::Failed() {
  const std::lock_guard lock(Lock);
  return Failure != 0;
}

void TBlockWriter::Run() {
  std::unique_lock lock(Lock);
  bool mayGrow = true;
  for (;;) {
    if (Count > 0) {
      WriteFirst(lock);
    } else if (Ending) {
      return;
    } else if (mayGrow && Owned < kBlocks) {
      // Nothing to write: one more block is made ready, its pages faulted in here rather than
      // in the generator's thread, which goes on writing the file itself meanwhile.
      lock.unlock();
      char* const block = Prepare(Owned);
      lock.lock();
      mayGrow = block != nullptr;
      if (!block) continue;  // no memory: the ring stays as it is
      ++Owned;
      MakeFree(block, lock);
    } else {
      WorkCame.wait(lock, [this] { return Count > 0 || Ending; });
    }
  }
}

char* TBlockWriter::Prepare(std::size_t index) {
  try {
    if (!Blocks[index]) Blocks[index] = Pool().Take(kBlockSize);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  std::memset(Blocks[index].get(), 0, kBlockSize);
  return Blocks[index].get();
}

void TBlockWriter::WriteFirst(std::unique_lock<std::mutex>& lock) {
  const TQueued first = Queued[Head];
  lock.unlock();
  const int error = WriteWhole(Fd, {first.Block, first.Size});
  lock.lock();
  if (error != 0 && Failure == 0) Failure = error;
  Head = (Head + 1) % kBlocks;
  --Count;
  MakeFree(first.Block, lock);
}

void TBlockWriter::MakeFree(char* block, std::unique_lock<std::mutex>& lock) {
  Free[FreeCount++] = block;
  if (Wanted == 0 || FreeCount < Wanted) return;
  Wanted = 0;
  lock.unlock();
  RoomCame.notify_one();
  lock.lock();
}

void TBlockWriter::GiveBackBlocks() {
  for (auto& block : Blocks)
    if (block) Pool().Give(std::move(block), kBlocks);
  Owned = 0;
}
