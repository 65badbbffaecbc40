#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <thread>

namespace zor {

folder_lock::folder_lock(const std::string& folder, std::chrono::milliseconds wait)
    : folder_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (!folder_.is_open()) return;
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(folder_.get(), LOCK_EX | LOCK_NB) == 0) {
            state_ = folder_lock_state::held;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            // A file system that has no locks at all: nobody else holds one
            // either.
            state_ = folder_lock_state::unlockable;
            return;
        }
        if (std::chrono::steady_clock::now() >= until) {
            state_ = folder_lock_state::taken;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace zor
