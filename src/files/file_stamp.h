#pragma once
// What identifies the state of a file as zoredit read it: a file replaced,
// rewritten or cut short since then no longer has the same stamp. The
// change time is in it because no program can set it back: a file changed
// in place whose modification time was then restored still differs there.

#include <sys/stat.h>

#include <cstdint>

namespace zor {

struct file_stamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modified_seconds = 0;
    std::int64_t modified_nanoseconds = 0;
    std::int64_t changed_seconds = 0;
    std::int64_t changed_nanoseconds = 0;

    bool operator==(const file_stamp&) const = default;
};

file_stamp stamp_of(const struct stat& info);

}  // namespace zor
