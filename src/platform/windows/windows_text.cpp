/*
 * Converts between what Windows calls use and what the layers above expect: UTF-8 to UTF-16 and
 * back, error codes to errno values, file times to Unix nanoseconds. Both text conversions call
 * the system twice, first to measure and then to fill a string of that size. Nothing here keeps
 * state; only last_error_number reads something besides its arguments, the calling thread's last
 * error.
 */
#include "platform/windows/windows_text.h"

#include <cerrno>

namespace zor {

std::wstring wide_path(const std::string& path) {
    // MultiByteToWideChar fails for a source length of zero, so an empty path is answered before
    // the call.
    if (path.empty()) return {};
    // The source length is given explicitly, so the count includes no terminating NUL: a two-byte
    // UTF-8 "é" gives 1.
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(),
                          length);
    return wide;
}

std::string utf8_of(const std::wstring& text) {
    if (text.empty()) return {};
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                          length, nullptr, nullptr);
    return narrow;
}

// Several codes share one number, so the result cannot be turned back into the Windows code.
int error_number_of(DWORD code) {
    switch (code) {
        case ERROR_SUCCESS:
            return 0;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_NO_MORE_FILES:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_CANNOT_MAKE:
        case ERROR_PRIVILEGE_NOT_HELD:
            return EACCES;
        // Another program has the file open in a way that keeps us out.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return EBUSY;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILE_TOO_LARGE:
            return EFBIG;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_DIR_NOT_EMPTY:
            return ENOTEMPTY;
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_TOO_MANY_LINKS:
            return EMLINK;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return EPIPE;
        case ERROR_CANT_RESOLVE_FILENAME:
            return ELOOP;
        // A file system without hard links (FAT) refuses a second name as
        // Linux's do: EPERM.
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED:
            return EPERM;
        case ERROR_CALL_NOT_IMPLEMENTED:
            return ENOSYS;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        default:
            return EIO;
    }
}

// Call this straight after the failing call: another Windows call in between may replace the last
// error.
int last_error_number() { return error_number_of(::GetLastError()); }

long long unix_nanoseconds_of(long long file_time) {
    constexpr long long from_1601_to_1970 = 116444736000000000LL;
    // The epoch is moved before scaling: 116444736010000000 leaves 10000000 ticks, which times 100
    // is 1000000000 ns, one second. Times before 1970 come out negative.
    return (file_time - from_1601_to_1970) * 100;
}

}  // namespace zor
