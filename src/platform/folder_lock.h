#pragma once
// One zoredit at a time writes in a folder. The system lets go of the lock
// when the process ends, however it ends, so none is ever left held. (On
// POSIX systems it is flock(2) on the folder itself, which leaves no file
// behind; a system that locks only files locks one in the folder, named
// folder_lock_file_name, and leaves it there.)

#include <chrono>
#include <string>

#include "platform/file_descriptor.h"

namespace zor {

inline constexpr const char* folder_lock_file_name = "ZOREDIT.LCK";

enum class folder_lock_state {
    held,       // this process holds the lock
    taken,      // another process held it for the whole wait
    unlockable  // the folder cannot be opened to lock it (no read permission)
};

class folder_lock {
public:
    // Tries for up to `wait`, a little at a time.
    explicit folder_lock(const std::string& folder, std::chrono::milliseconds wait = default_wait);
    folder_lock(const folder_lock&) = delete;
    folder_lock& operator=(const folder_lock&) = delete;

    folder_lock_state state() const { return state_; }

    // Long enough for another zoredit to finish a write of ZOR.EXE, short
    // enough not to look hung.
    static constexpr std::chrono::milliseconds default_wait{2000};

private:
    file_descriptor folder_;
    folder_lock_state state_ = folder_lock_state::unlockable;
};

}  // namespace zor
