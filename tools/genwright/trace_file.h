#pragma once
// genwright's trace file (-t): opened before the run, so it must never be one of the run's own
// inputs, which opening it would truncate before they are read.
#include <cstdio>
#include <string>
#include <vector>

// The reason target may not take the trace: it is the same file (device and inode, whatever
// the name) as one of inputs. Empty when it may, also for "-" (standard error).
std::string TraceRefusal(const std::string& target, const std::vector<std::string>& inputs);

// The trace stream, or null with a reason. Standard error gets a stream of its own, because
// the engine closes its trace stream when the script ends, and line buffering keeps the trace
// in step with the message boxes.
std::FILE* OpenTrace(const std::string& target, std::string& reason);
