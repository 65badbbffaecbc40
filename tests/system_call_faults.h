#pragma once
// The system calls that change files, swapped for a test: one of them
// fails with an error, or ends the process as a kill would.

#include <unistd.h>

#include <cerrno>
#include <cstddef>

#include "platform/system_calls.h"

namespace zor::testing {

// Swaps the system calls for the life of the object.
class system_calls_swap {
public:
    explicit system_calls_swap(system_calls calls) : saved_(active_system_calls()) {
        active_system_calls() = calls;
    }
    ~system_calls_swap() { active_system_calls() = saved_; }
    system_calls_swap(const system_calls_swap&) = delete;
    system_calls_swap& operator=(const system_calls_swap&) = delete;

private:
    system_calls saved_;
};

// Counts the calls that change files and does something else at call
// number `at` (1-based): fails it with an error, or ends the process there
// as a kill would.
struct call_counter {
    static inline int count = 0;
    static inline int at = 0;
    static inline int error = 0;  // 0: end the process instead
    static inline std::size_t short_by = 0;

    static bool hit() { return ++count == at; }
    static ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset) {
        if (hit()) {
            if (error == 0) ::_exit(9);
            // A full disk takes part of a write, then refuses the rest.
            if (short_by > 0 && size > short_by) {
                ++at;
                return ::pwrite(fd, data, size - short_by, offset);
            }
            errno = error;
            return -1;
        }
        return ::pwrite(fd, data, size, offset);
    }
    static int fsync(int fd) {
        if (hit()) {
            if (error == 0) ::_exit(9);
            errno = error;
            return -1;
        }
        return ::fsync(fd);
    }
    static int rename(const char* from, const char* to) {
        if (hit()) {
            if (error == 0) ::_exit(9);
            errno = error;
            return -1;
        }
        return ::rename(from, to);
    }
    static system_calls calls(int at_call, int with_error, std::size_t short_by_bytes = 0) {
        count = 0;
        at = at_call;
        error = with_error;
        short_by = short_by_bytes;
        return {pwrite, fsync, rename, ::link};
    }
};

}  // namespace zor::testing
