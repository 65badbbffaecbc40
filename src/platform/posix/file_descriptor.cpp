/*
 * Opens, creates, reads, writes, cuts and flushes files through POSIX calls, mostly reporting a
 * failure as its errno value. A new descriptor goes straight into a file_descriptor, so an early
 * return closes it, and the openers hand it to the caller only once their checks have passed. The
 * positioned write and the flush are what native_system_calls() hands out to the shared code.
 */
#include "platform/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/native_calls.h"
#include "platform/system_calls.h"

namespace zor {
namespace {

int open_flags(open_for how) {
    switch (how) {
        case open_for::reading:
            return O_RDONLY;
        case open_for::writing:
            return O_WRONLY;
        case open_for::reading_and_writing:
            break;
    }
    return O_RDWR;
}

}  // namespace

result<std::size_t, int> write_some_at_offset(file_handle fd, std::int64_t offset,
                                              std::span<const std::uint8_t> bytes) {
    for (;;) {
        const ssize_t put = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (put >= 0) return static_cast<std::size_t>(put);
        // A signal that came before any byte was written is no failure: the same write is tried
        // again. A short count goes back as it is, and write_at asks for the rest.
        if (errno != EINTR) return failure{errno};
    }
}

int flush_file_to_disk(file_handle fd) { return ::fsync(fd) == 0 ? 0 : errno; }

int file_descriptor::close() {
    if (fd_ < 0) return 0;
    // release() empties the object before the system call, so the destructor does not repeat a
    // failed close, which could hit a descriptor number since given to another file.
    const int result = ::close(release());
    return result == 0 ? 0 : errno;
}

int open_existing(const std::string& path, bool for_writing, opened_file& opened) {
    // O_NONBLOCK: opening a FIFO without a writer, or some devices, would
    // wait for ever; it is cleared again once the file is known to be a
    // regular one.
    const int flags = (for_writing ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    file_descriptor file(::open(path.c_str(), flags));
    if (!file.is_open()) return errno;
    file_facts info;
    if (const int error = facts_of_open_file(file.get(), info)) return error;
    if (info.kind == entry_kind::folder) return EISDIR;
    if (info.kind != entry_kind::file) return not_regular_file;
    // F_SETFL replaces the status flags as a whole, so the present ones are read first and only
    // O_NONBLOCK is taken out.
    const int status = ::fcntl(file.get(), F_GETFL);
    if (status == -1 || ::fcntl(file.get(), F_SETFL, status & ~O_NONBLOCK) == -1) return errno;
    opened.file = std::move(file);
    opened.info = info;
    return 0;
}

int open_entry(const std::string& path, open_for how, opened_file& opened) {
    file_descriptor file(
        ::open(path.c_str(), open_flags(how) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.is_open()) return errno;
    if (const int error = facts_of_open_file(file.get(), opened.info)) return error;
    opened.file = std::move(file);
    return 0;
}

result<file_descriptor, int> create_new_file(const std::string& path, std::uint32_t mode) {
    file_descriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                static_cast<mode_t>(mode)));
    if (!file.is_open()) return failure{errno};
    return file;
}

result<unique_file, int> create_unique_file(const std::string& name_start) {
    std::vector<char> name(name_start.begin(), name_start.end());
    // mkstemp wants a writable, zero-ended template whose last six characters are X, and writes
    // the chosen name over them: "ab" goes in as "abXXXXXX".
    name.insert(name.end(), unique_name_length, 'X');
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return failure{errno};
    return unique_file{file_descriptor(fd), name.data()};
}

int set_file_size(file_handle fd, std::int64_t size) {
    return ::ftruncate(fd, static_cast<off_t>(size)) == 0 ? 0 : errno;
}

result<std::size_t, int> read_at(file_handle fd, std::int64_t offset,
                                 std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    // One pread may give less than asked, so the loop goes on until the span is full or a read
    // gives 0, the end: 100 bytes wanted from the start of a 60-byte file get 60, then 0, and the
    // result is 60.
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done,
                                    static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failure{errno};
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

result<std::size_t, int> read_next(file_handle fd, std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failure{errno};
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::int64_t open_file_size(file_handle fd) {
    file_facts info;
    return facts_of_open_file(fd, info) == 0 ? info.size : -1;
}

file_handle standard_input_handle() { return STDIN_FILENO; }

void sync_folder(const std::string& folder) {
    file_descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.is_open()) (void)active_system_calls().flush_to_disk(dir.get());
}

}  // namespace zor
