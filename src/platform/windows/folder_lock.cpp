#include "platform/folder_lock.h"

#include "platform/native_calls.h"
#include "platform/windows/windows_text.h"

namespace zor {

// Windows cannot lock a folder's handle: the lock is taken on a file in
// the folder, made once and left there (taking it away again could race
// with another zoredit that has just opened it). The system lets go of the
// lock when the handle closes or the process ends.
file_handle open_lock_target(const std::string& folder) {
    return file_handle_of(::CreateFileW(wide_path(folder + "\\" + folder_lock_file_name).c_str(),
                                        GENERIC_READ | GENERIC_WRITE, share_all, nullptr,
                                        OPEN_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr));
}

lock_attempt try_to_lock(file_handle target) {
    OVERLAPPED first_byte{};
    if (::LockFileEx(handle_of(target), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1,
                     0, &first_byte))
        return lock_attempt::taken;
    return ::GetLastError() == ERROR_LOCK_VIOLATION ? lock_attempt::held_by_another
                                                    : lock_attempt::no_locks;
}

}  // namespace zor
