#include "platform/folder_lock.h"

#include <thread>

#include "platform/windows/windows_text.h"

namespace zor {

// Windows cannot lock a folder's handle: the lock is taken on a file in
// the folder, made once and left there (taking it away again could race
// with another zoredit that has just opened it). The system lets go of the
// lock when the handle closes or the process ends.
folder_lock::folder_lock(const std::string& folder, std::chrono::milliseconds wait)
    : folder_(reinterpret_cast<file_handle>(::CreateFileW(
          wide_path(folder + "\\" + folder_lock_file_name).c_str(), GENERIC_READ | GENERIC_WRITE,
          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
          FILE_ATTRIBUTE_HIDDEN, nullptr))) {
    if (!folder_.is_open()) return;
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        OVERLAPPED first_byte{};
        if (::LockFileEx(reinterpret_cast<HANDLE>(folder_.get()),
                         LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                         &first_byte)) {
            state_ = folder_lock_state::held;
            return;
        }
        if (::GetLastError() != ERROR_LOCK_VIOLATION) {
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
