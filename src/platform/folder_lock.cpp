/*
 * Tries for the lock until it is taken, the file system proves to have none, or the wait runs out.
 * The open target lives in folder_, so the lock lasts as long as the object.
 */
#include "platform/folder_lock.h"

#include <thread>

#include "platform/native_calls.h"

namespace zor {

folder_lock::folder_lock(const std::string& folder, std::chrono::milliseconds wait)
    : folder_(open_lock_target(folder)) {
    if (!folder_.is_open()) return;
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        switch (try_to_lock(folder_.get())) {
            case lock_attempt::taken:
                state_ = folder_lock_state::held;
                return;
            case lock_attempt::no_locks:
                // A file system that has no locks at all: nobody else holds
                // one either.
                state_ = folder_lock_state::unlockable;
                return;
            case lock_attempt::held_by_another:
                break;
        }
        // Checked after a try, so even a zero wait makes one; 2000 ms with 20 ms sleeps makes
        // about 100 at most.
        if (std::chrono::steady_clock::now() >= until) {
            state_ = folder_lock_state::taken;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace zor
