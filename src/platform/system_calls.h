#pragma once
// The system calls through which zoredit changes files. Tests swap them to
// make a write fail part-way (a full disk, a crash between two writes) and
// check that the file is then either all old or all new; the program
// itself never changes them.

#include <sys/types.h>

#include <cstddef>

namespace zor {

struct system_calls {
    ssize_t (*pwrite)(int fd, const void* data, std::size_t size, off_t offset);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
    // A backup takes its name by a hard link, which not every file system
    // makes.
    int (*link)(const char* from, const char* to);
};

system_calls& active_system_calls();

}  // namespace zor
