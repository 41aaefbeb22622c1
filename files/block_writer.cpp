// SPDX-FileCopyrightText: 2026 KEZ Genwright developers
// SPDX-License-Identifier: MIT
#include "files/block_writer.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>

#include "files/temporary_files.h"

namespace {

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

TBlockWriter& TBlockWriter::OfProcess() {
  // Never destroyed: its thread may wait for work until the process ends.
  static TBlockWriter* const writer = new TBlockWriter;
  return *writer;
}

TBlockWriter::~TBlockWriter() {
  {
    const std::lock_guard lock(Lock);
    Quitting = true;
  }
  WorkCame.notify_one();
  if (Thread.joinable()) Thread.join();
}

bool TBlockWriter::Begin(int fd) {
  const std::lock_guard lock(Lock);
  if (Taken || !MayStart) return false;
  if (!Thread.joinable()) {
    MayStart = MayRunOnSeveralProcessors();
    if (!MayStart) return false;
    try {
      // The thread takes the signal mask of the thread that makes it.
      const TSignalsHeld held;
      Thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      MayStart = false;
      return false;
    }
  }
  Taken = true;
  Fd = fd;
  Failure = 0;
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
    GeneratorWakes.wait(lock, [this] { return Wanted == 0; });
    return Free[--FreeCount];
  }
  char* const next = Free[--FreeCount];
  lock.unlock();
  // Outside the lock, so that a thread it wakes does not wait for the lock at once; no system
  // call unless the thread waits.
  WorkCame.notify_one();
  return next;
}

int TBlockWriter::End(char* block, std::size_t size) {
  std::unique_lock lock(Lock);
  if (block && size > 0) {
    Queue(block, size);
  } else if (block) {
    Free[FreeCount++] = block;
  }
  if (Count > 0) {
    Draining = true;
    lock.unlock();
    WorkCame.notify_one();
    lock.lock();
    GeneratorWakes.wait(lock, [this] { return !Draining; });
  }
  Taken = false;
  Fd = -1;
  return Failure;
}

bool TBlockWriter::Failed() {
  const std::lock_guard lock(Lock);
  return Failure != 0;
}

void TBlockWriter::Run() {
  pthread_setname_np(pthread_self(), kThreadName);
  std::unique_lock lock(Lock);
  for (;;) {
    if (Count > 0) {
      WriteFirst(lock);
    } else if (Quitting) {
      return;
    } else if (MayGrow && Owned < kBlocks) {
      // Nothing to write: one more block is made ready, its pages faulted in here rather than
      // in the generator's thread, which meanwhile fills its block or, before it has one,
      // writes the file itself. All of them at once: a block made ready only when the
      // generator takes the last free one comes late, and the generator waits for it.
      lock.unlock();
      char* const block = Prepare(Owned);
      lock.lock();
      MayGrow = block != nullptr;
      if (!block) continue;  // no memory: the ring stays as it is
      ++Owned;
      Free[FreeCount++] = block;
      WakeGenerator(lock);
    } else {
      WorkCame.wait(lock, [this] { return Count > 0 || Quitting; });
    }
  }
}

char* TBlockWriter::Prepare(std::size_t index) {
  try {
    Blocks[index] = std::make_unique_for_overwrite<char[]>(kBlockSize);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  std::memset(Blocks[index].get(), 0, kBlockSize);
  return Blocks[index].get();
}

void TBlockWriter::WriteFirst(std::unique_lock<std::mutex>& lock) {
  const TQueued first = Queued[Head];
  const int fd = Fd;
  lock.unlock();
  const int error = WriteWhole(fd, {first.Block, first.Size});
  lock.lock();
  if (error != 0 && Failure == 0) Failure = error;
  Head = (Head + 1) % kBlocks;
  --Count;
  Free[FreeCount++] = first.Block;
  WakeGenerator(lock);
}

void TBlockWriter::WakeGenerator(std::unique_lock<std::mutex>& lock) {
  if (Wanted != 0 && FreeCount >= Wanted) {
    Wanted = 0;
  } else if (Draining && Count == 0) {
    Draining = false;
  } else {
    return;
  }
  lock.unlock();
  GeneratorWakes.notify_one();
  lock.lock();
}
