#include "files/file_stamp.h"

namespace zor {

file_stamp stamp_of(const struct stat& info) {
    file_stamp stamp;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
#if defined(__APPLE__)
    stamp.modified_seconds = static_cast<std::int64_t>(info.st_mtimespec.tv_sec);
    stamp.modified_nanoseconds = static_cast<std::int64_t>(info.st_mtimespec.tv_nsec);
#else
    stamp.modified_seconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.modified_nanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
#endif
    return stamp;
}

}  // namespace zor
