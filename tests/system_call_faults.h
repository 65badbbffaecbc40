#pragma once
// The system calls that change files, swapped for a test: one of them
// fails with an error, or ends the process as a kill would.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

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
    static result<std::size_t, int> write_some_at(file_handle fd, std::int64_t offset,
                                                  std::span<const std::uint8_t> data) {
        if (hit()) {
            if (error == 0) std::_Exit(9);
            // A full disk takes part of a write, then refuses the rest.
            if (short_by > 0 && data.size() > short_by) {
                ++at;
                return native_system_calls().write_some_at(fd, offset,
                                                           data.first(data.size() - short_by));
            }
            return failure{error};
        }
        return native_system_calls().write_some_at(fd, offset, data);
    }
    static int flush_to_disk(file_handle fd) {
        if (hit()) {
            if (error == 0) std::_Exit(9);
            return error;
        }
        return native_system_calls().flush_to_disk(fd);
    }
    static int move_over(const std::string& from, const std::string& to) {
        if (hit()) {
            if (error == 0) std::_Exit(9);
            return error;
        }
        return native_system_calls().move_over(from, to);
    }
    static system_calls calls(int at_call, int with_error, std::size_t short_by_bytes = 0) {
        count = 0;
        at = at_call;
        error = with_error;
        short_by = short_by_bytes;
        return {write_some_at, flush_to_disk, move_over, native_system_calls().link_new_name};
    }
};

}  // namespace zor::testing
