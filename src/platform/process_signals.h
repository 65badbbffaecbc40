#pragma once
// The ways a system ends a process for what its own calls ran into, turned
// into failed calls the program answers like any other: a write to a pipe
// nobody reads any more, a write past the user's size limit for files.
// (The terminal's signals are in terminal_signals.h.)

#include <memory>

namespace zor {

// From now on a write to a pipe whose reader has gone fails (EPIPE) and
// the process goes on: zoredit says so on standard error instead of dying
// silently.
void make_broken_pipes_failures();

// While one is alive, a write past the size limit for files (ulimit -f)
// fails as a full disk does instead of ending the process part-way.
class file_size_limit_as_failure {
public:
    file_size_limit_as_failure();
    ~file_size_limit_as_failure();
    file_size_limit_as_failure(const file_size_limit_as_failure&) = delete;
    file_size_limit_as_failure& operator=(const file_size_limit_as_failure&) = delete;

private:
    // What the system did before, put back at the end.
    struct saved_handling;
    std::unique_ptr<saved_handling> saved_;
};

}  // namespace zor
