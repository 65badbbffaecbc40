#include "platform/file_facts.h"

#include <cerrno>
#include <cstring>

#include "platform/windows/windows_text.h"

// Windows has no owners, groups or mode bits of the kind the layers above
// keep: every file counts as the running user's, and what a new file is
// given of an old one is its attributes (read-only, hidden, system,
// archive), kept in file_access::mode.
namespace zor {
namespace {

constexpr DWORD attributes_handed_on = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN |
                                       FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

bool is_link(HANDLE handle, DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return false;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!::GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag))
        return false;
    // Other reparse points (deduplicated or cloud files) are files as any.
    return tag.ReparseTag == IO_REPARSE_TAG_SYMLINK || tag.ReparseTag == IO_REPARSE_TAG_MOUNT_POINT;
}

// Which file: the 128-bit file id where the file system gives one (ReFS
// needs all of it), else the volume's serial and the 64-bit file index.
file_identity identity_of(HANDLE handle, const BY_HANDLE_FILE_INFORMATION& info) {
    FILE_ID_INFO id{};
    if (::GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id)) {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        static_assert(sizeof id.FileId.Identifier == 2 * sizeof low);
        std::memcpy(&low, id.FileId.Identifier, sizeof low);
        std::memcpy(&high, id.FileId.Identifier + sizeof low, sizeof high);
        // NTFS leaves the high half zero: the number is then its index.
        return {id.VolumeSerialNumber, low ^ (high * 0x9e3779b97f4a7c15ULL)};
    }
    return {info.dwVolumeSerialNumber,
            (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

int facts_of_handle(HANDLE handle, file_facts& facts) {
    const DWORD type = ::GetFileType(handle);
    if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
        facts = file_facts{};
        facts.kind = type == FILE_TYPE_CHAR ? entry_kind::device : entry_kind::fifo;
        return 0;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info)) return last_error_number();
    FILE_BASIC_INFO basic{};
    if (!::GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic))
        return last_error_number();
    facts = file_facts{};
    facts.identity = identity_of(handle, info);
    if (is_link(handle, info.dwFileAttributes))
        facts.kind = entry_kind::symbolic_link;
    else if ((info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        facts.kind = entry_kind::folder;
    facts.size = static_cast<std::int64_t>((static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) |
                                           info.nFileSizeLow);
    facts.modified_ns = unix_nanoseconds_of(basic.LastWriteTime.QuadPart);
    // Unlike the write time, no program sets the change time (the time of
    // any change to the file, its attributes included) back.
    facts.changed_ns = unix_nanoseconds_of(basic.ChangeTime.QuadPart);
    facts.read_only = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    facts.links = info.nNumberOfLinks;
    facts.access = {0, static_cast<std::uint32_t>(info.dwFileAttributes & attributes_handed_on)};
    return 0;
}

int facts_of_name(const std::string& path, DWORD flags, file_facts& facts) {
    // No access asked: the facts of a file another program holds open
    // for itself alone can still be read.
    const HANDLE handle = ::CreateFileW(wide_path(path).c_str(), 0, share_all, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return last_error_number();
    const int error = facts_of_handle(handle, facts);
    ::CloseHandle(handle);
    return error;
}

int set_attributes(file_handle fd, DWORD attributes) {
    FILE_BASIC_INFO basic{};  // times of 0 stay as they are
    basic.FileAttributes = attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes;
    return ::SetFileInformationByHandle(handle_of(fd), FileBasicInfo, &basic, sizeof basic)
               ? 0
               : last_error_number();
}

}  // namespace

int facts_of_open_file(file_handle fd, file_facts& facts) {
    return facts_of_handle(handle_of(fd), facts);
}

int facts_of_path(const std::string& path, file_facts& facts) {
    return facts_of_name(path, 0, facts);
}

int facts_of_entry(const std::string& path, file_facts& facts) {
    return facts_of_name(path, FILE_FLAG_OPEN_REPARSE_POINT, facts);
}

file_owner running_user() { return {}; }

bool is_mine(const file_facts& facts) { return facts.owner == running_user(); }

// Nobody may give a file to another on Windows the way root may.
bool running_as_superuser() { return false; }

bool running_user_in_group_of(const file_facts&) { return true; }

int write_permission_error(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(wide_path(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return last_error_number();
    // A folder's read-only attribute keeps nothing from being written in it.
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return 0;
    return (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? EACCES : 0;
}

int hand_on_access(file_handle fd, const file_facts& like) {
    return set_attributes(fd, like.access.mode & attributes_handed_on);
}

int give_usual_access(file_handle) { return 0; }

// access.mode holds attributes here, not permission bits.
std::uint32_t read_write_mode_of(const file_facts&) { return 0666; }

int hand_on_read_write_access(file_handle fd, const file_facts& like) {
    return set_attributes(fd, like.access.mode & attributes_handed_on & ~FILE_ATTRIBUTE_READONLY);
}

}  // namespace zor
