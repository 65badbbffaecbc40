#pragma once
// The system calls through which zoredit changes files. Tests swap them to
// make a write fail part-way (a full disk, a crash between two writes) and
// check that the file is then either all old or all new; the program
// itself never changes them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/result.h"
#include "platform/file_handle.h"

namespace zor {

struct system_calls {
    // Writes some of bytes into the open file at offset: how many it took
    // (0 only when it can take none: a full disk), or the error number.
    result<std::size_t, int> (*write_some_at)(file_handle fd, std::int64_t offset,
                                              std::span<const std::uint8_t> bytes);
    // Flushes the open file's bytes to the disk; 0 or the error number.
    int (*flush_to_disk)(file_handle fd);
    // The file `from` takes the name `to` in one step, in place of whatever
    // file had it; 0 or the error number.
    int (*move_over)(const std::string& from, const std::string& to);
    // A second name `to` for the file `from`, only while nothing has that
    // name (EEXIST); 0 or the error number. A backup takes its name so,
    // which not every file system allows.
    int (*link_new_name)(const std::string& from, const std::string& to);
};

system_calls& active_system_calls();
// The system's own calls, which active_system_calls() starts as: what a
// test's stand-in calls when it lets a call through.
const system_calls& native_system_calls();

}  // namespace zor
