#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "platform/native_calls.h"

namespace zor {

// flock(2) on the folder itself, which leaves no file behind.
file_handle open_lock_target(const std::string& folder) {
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

lock_attempt try_to_lock(file_handle target) {
    if (::flock(target, LOCK_EX | LOCK_NB) == 0) return lock_attempt::taken;
    if (errno == EWOULDBLOCK || errno == EINTR) return lock_attempt::held_by_another;
    return lock_attempt::no_locks;
}

}  // namespace zor
