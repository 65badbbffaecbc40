/*
 * Lists, removes, renames, links and resolves names through the wide-character Windows calls.
 * Paths go in through wide_path, and names come back through utf8_of. Failures come back as errno
 * numbers, except from resolve_path, which just returns nothing. No state is kept here, but
 * change_folder moves the current folder of the whole process.
 */
#include "platform/file_names.h"

#include <cerrno>

#include "platform/windows/windows_text.h"

namespace zor {
namespace {

// GetFinalPathNameByHandleW's long-path prefixes, which no user types.
std::wstring without_long_prefix(std::wstring path) {
    // Tested first, since it also begins with the shorter prefix. Dropping 7 characters keeps one
    // backslash, so \\?\UNC\server\share becomes \\server\share.
    if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\" + path.substr(7);
    if (path.starts_with(L"\\\\?\\")) return path.substr(4);
    return path;
}

}  // namespace

bool names_ignore_case() { return true; }

result<std::vector<std::string>, int> list_folder(const std::string& folder) {
    std::wstring pattern = wide_path(folder);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0);
    std::vector<std::string> names;
    if (search == INVALID_HANDLE_VALUE) {
        // A drive's root may hold nothing at all, not even "." and "..".
        if (::GetLastError() == ERROR_FILE_NOT_FOUND) return names;
        return failure{last_error_number()};
    }
    // The opening call has already filled found with the first entry, so it is handled before
    // asking for the next.
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(utf8_of(name));
    } while (::FindNextFileW(search, &found));
    // Read before FindClose, which may change the last error.
    const DWORD code = ::GetLastError();
    ::FindClose(search);
    // A listing that broke off part-way is a failure, not a shorter list.
    if (code != ERROR_NO_MORE_FILES) return failure{error_number_of(code)};
    return names;
}

int remove_file(const std::string& path) {
    const std::wstring wide = wide_path(path);
    if (::DeleteFileW(wide.c_str())) return 0;
    const DWORD code = ::GetLastError();
    // Windows keeps a read-only file's name; POSIX systems let the folder
    // decide, and so does this.
    const DWORD attributes = ::GetFileAttributesW(wide.c_str());
    // Only a read-only file gets a second try; any other failure returns the first delete's error.
    if (code == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & FILE_ATTRIBUTE_READONLY) != 0 &&
        ::SetFileAttributesW(wide.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY)) {
        if (::DeleteFileW(wide.c_str())) return 0;
        // Taken before the attributes are put back, as that call may overwrite it.
        const int error = last_error_number();
        ::SetFileAttributesW(wide.c_str(), attributes);
        return error;
    }
    return error_number_of(code);
}

int move_over(const std::string& from, const std::string& to) {
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy.
    return ::MoveFileExW(wide_path(from).c_str(), wide_path(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : last_error_number();
}

int move_to_free_name(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING a taken name fails the move
    // (ERROR_ALREADY_EXISTS) in the one step.
    return ::MoveFileExW(wide_path(from).c_str(), wide_path(to).c_str(), MOVEFILE_WRITE_THROUGH)
               ? 0
               : last_error_number();
}

int link_new_name(const std::string& from, const std::string& to) {
    // CreateHardLinkW takes the new name first, the reverse of this function's order.
    return ::CreateHardLinkW(wide_path(to).c_str(), wide_path(from).c_str(), nullptr)
               ? 0
               : last_error_number();
}

std::optional<std::string> resolve_path(const std::string& path) {
    // FILE_FLAG_BACKUP_SEMANTICS lets folders be opened too; links are followed to their target.
    const HANDLE handle = ::CreateFileW(wide_path(path).c_str(), 0, share_all, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    std::wstring final_path(MAX_PATH, L'\0');
    DWORD length = 0;
    for (;;) {
        length = ::GetFinalPathNameByHandleW(handle, final_path.data(),
                                             static_cast<DWORD>(final_path.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        // On success the length leaves out the terminator, so it is below the size. A
        // 300-character path first returns 301, then 300 in a buffer of 301. A failure's 0 also
        // ends the loop.
        if (length < final_path.size()) break;
        final_path.resize(length);  // the room it needs, its end included
    }
    ::CloseHandle(handle);
    if (length == 0) return std::nullopt;
    final_path.resize(length);
    return utf8_of(without_long_prefix(final_path));
}

int change_folder(const std::string& folder) {
    return ::SetCurrentDirectoryW(wide_path(folder).c_str()) ? 0 : last_error_number();
}

}  // namespace zor
