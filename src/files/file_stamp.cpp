#include "files/file_stamp.h"

namespace zor {

file_stamp stamp_of(const struct stat& info) {
    file_stamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
#if defined(__APPLE__)
    const struct timespec& modified = info.st_mtimespec;
    const struct timespec& changed = info.st_ctimespec;
#else
    const struct timespec& modified = info.st_mtim;
    const struct timespec& changed = info.st_ctim;
#endif
    stamp.modified_seconds = static_cast<std::int64_t>(modified.tv_sec);
    stamp.modified_nanoseconds = static_cast<std::int64_t>(modified.tv_nsec);
    stamp.changed_seconds = static_cast<std::int64_t>(changed.tv_sec);
    stamp.changed_nanoseconds = static_cast<std::int64_t>(changed.tv_nsec);
    return stamp;
}

}  // namespace zor
