#include "platform/file_descriptor.h"

#include <algorithm>
#include <cerrno>
#include <random>

#include "platform/native_calls.h"
#include "platform/windows/windows_text.h"

namespace zor {
namespace {

// One ReadFile or WriteFile moves at most a DWORD's worth.
constexpr std::size_t largest_transfer = std::size_t{1} << 30;

OVERLAPPED at_offset(std::int64_t offset) {
    OVERLAPPED where{};
    where.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xffffffffu);
    where.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    return where;
}

DWORD access_for(open_for how) {
    switch (how) {
        case open_for::reading:
            return GENERIC_READ;
        case open_for::writing:
            return GENERIC_WRITE;
        case open_for::reading_and_writing:
            break;
    }
    return GENERIC_READ | GENERIC_WRITE;
}

// The error of an open that failed: a folder, which CreateFileW refuses
// as access denied, is EISDIR as on POSIX systems.
int open_error(const std::wstring& path) {
    const int error = last_error_number();
    if (error != EACCES) return error;
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return EISDIR;
    return error;
}

}  // namespace

result<std::size_t, int> write_some_at_offset(file_handle fd, std::int64_t offset,
                                              std::span<const std::uint8_t> bytes) {
    // A handle opened without FILE_FLAG_OVERLAPPED writes at the offset
    // given and waits until it is done.
    OVERLAPPED where = at_offset(offset);
    DWORD put = 0;
    const auto count = static_cast<DWORD>(std::min(bytes.size(), largest_transfer));
    if (!::WriteFile(handle_of(fd), bytes.data(), count, &put, &where))
        return failure{last_error_number()};
    return static_cast<std::size_t>(put);
}

int flush_file_to_disk(file_handle fd) {
    return ::FlushFileBuffers(handle_of(fd)) ? 0 : last_error_number();
}

int file_descriptor::close() {
    if (fd_ == no_file) return 0;
    return ::CloseHandle(handle_of(release())) ? 0 : last_error_number();
}

int open_existing(const std::string& path, bool for_writing, opened_file& opened) {
    // A device or a pipe opens at once on Windows; what it is decides
    // whether it is taken.
    const std::wstring wide = wide_path(path);
    file_descriptor file(file_handle_of(
        ::CreateFileW(wide.c_str(), for_writing ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                      share_all, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)));
    if (!file.is_open()) return open_error(wide);
    file_facts info;
    if (const int error = facts_of_open_file(file.get(), info)) return error;
    if (info.kind == entry_kind::folder) return EISDIR;
    if (info.kind != entry_kind::file) return not_regular_file;
    opened.file = std::move(file);
    opened.info = info;
    return 0;
}

int open_entry(const std::string& path, open_for how, opened_file& opened) {
    const std::wstring wide = wide_path(path);
    file_descriptor file(file_handle_of(
        ::CreateFileW(wide.c_str(), access_for(how), share_all, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)));
    if (!file.is_open()) return open_error(wide);
    if (const int error = facts_of_open_file(file.get(), opened.info)) return error;
    // A link is never followed to a file somebody else chose: O_NOFOLLOW's
    // answer.
    if (opened.info.kind == entry_kind::symbolic_link) return ELOOP;
    opened.file = std::move(file);
    return 0;
}

result<file_descriptor, int> create_new_file(const std::string& path, std::uint32_t mode) {
    // Windows has no permission bits of this kind: a file made without
    // its owner's right to write is made read-only.
    const DWORD attributes = (mode & 0200) == 0 ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
    file_descriptor file(file_handle_of(
        ::CreateFileW(wide_path(path).c_str(), GENERIC_READ | GENERIC_WRITE, share_all, nullptr,
                      CREATE_NEW, attributes | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)));
    if (!file.is_open()) return failure{last_error_number()};
    return file;
}

result<unique_file, int> create_unique_file(const std::string& name_start) {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937_64 random(seed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    // Names differ in case only on a file system that ignores it: a taken
    // one is tried again, as mkstemp does.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = name_start;
        for (std::size_t i = 0; i < unique_name_length; ++i) name += letters[pick(random)];
        result<file_descriptor, int> made = create_new_file(name, 0600);
        if (made) return unique_file{std::move(*made), name};
        if (made.error() != EEXIST) return failure{made.error()};
    }
    return failure{EEXIST};
}

int set_file_size(file_handle fd, std::int64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = size;
    return ::SetFileInformationByHandle(handle_of(fd), FileEndOfFileInfo, &end, sizeof end)
               ? 0
               : last_error_number();
}

result<std::size_t, int> read_at(file_handle fd, std::int64_t offset,
                                 std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        OVERLAPPED where = at_offset(offset + static_cast<std::int64_t>(done));
        DWORD got = 0;
        const auto count = static_cast<DWORD>(std::min(bytes.size() - done, largest_transfer));
        if (!::ReadFile(handle_of(fd), bytes.data() + done, count, &got, &where)) {
            // A read that starts at or past the end says so instead of
            // reading nothing.
            if (::GetLastError() == ERROR_HANDLE_EOF) break;
            return failure{last_error_number()};
        }
        if (got == 0) break;
        done += got;
    }
    return done;
}

result<std::size_t, int> read_next(file_handle fd, std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        const auto count = static_cast<DWORD>(std::min(bytes.size() - done, largest_transfer));
        if (!::ReadFile(handle_of(fd), bytes.data() + done, count, &got, nullptr)) {
            // A pipe whose writer has gone has ended.
            const DWORD code = ::GetLastError();
            if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) break;
            return failure{error_number_of(code)};
        }
        if (got == 0) break;
        done += got;
    }
    return done;
}

std::int64_t open_file_size(file_handle fd) {
    LARGE_INTEGER size{};
    return ::GetFileSizeEx(handle_of(fd), &size) ? size.QuadPart : -1;
}

file_handle standard_input_handle() { return file_handle_of(::GetStdHandle(STD_INPUT_HANDLE)); }

void sync_folder(const std::string&) {
    // A folder cannot be flushed on Windows; the renames and links that
    // change one are written through (MOVEFILE_WRITE_THROUGH) instead.
}

}  // namespace zor
