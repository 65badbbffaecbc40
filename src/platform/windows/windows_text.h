#pragma once
// What every Windows call of this layer shares: handles, how files are
// shared; our paths are UTF-8, the system's wide calls take UTF-16; and its
// error codes, which the layers above know as the error numbers they word.

#include <windows.h>

#include <string>

#include "platform/file_handle.h"

namespace zor {

// An open file's handle as the layers above keep it, and back.
inline HANDLE handle_of(file_handle fd) { return reinterpret_cast<HANDLE>(fd); }
inline file_handle file_handle_of(HANDLE handle) { return reinterpret_cast<file_handle>(handle); }

// Every file is opened so that others may read, write, rename and remove
// it meanwhile, as on POSIX systems: above all a new file can take its
// name while we still hold it open.
inline constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The path in UTF-16 for the wide calls; bytes that are no UTF-8 become
// U+FFFD, a name no file has.
std::wstring wide_path(const std::string& path);
std::string utf8_of(const std::wstring& text);

// The error number the layers above know for a Windows error code (EIO for
// one they have no meaning for), and for the calling thread's last one.
int error_number_of(DWORD code);
int last_error_number();

// Nanoseconds since 1970 of a FILETIME's count (100 ns since 1601).
long long unix_nanoseconds_of(long long file_time);

}  // namespace zor
