#include "files/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/file_limits.h"
#include "files/system_calls.h"

namespace zor {

system_calls& active_system_calls() {
    static system_calls calls{::pwrite, ::fsync, ::rename, ::link};
    return calls;
}

file_descriptor::~file_descriptor() { close(); }

file_descriptor& file_descriptor::operator=(file_descriptor&& other) noexcept {
    if (this != &other) {
        close();
        fd_ = other.release();
    }
    return *this;
}

int file_descriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

int file_descriptor::close() {
    if (fd_ < 0) return 0;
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
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return errno;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode)) return not_regular_file;
    const int status = ::fcntl(file.get(), F_GETFL);
    if (status == -1 || ::fcntl(file.get(), F_SETFL, status & ~O_NONBLOCK) == -1) return errno;
    opened.file = std::move(file);
    opened.info = info;
    return 0;
}

std::string error_reason(int error_number) {
    if (error_number == not_regular_file) return "not a regular file";
    if (error_number == journal_left_over)
        return "an unfinished write left .zoredit-journal in its folder; start zoredit in that "
               "folder to undo it";
    return std::strerror(error_number != 0 ? error_number : EIO);
}

long read_at(int fd, std::int64_t offset, std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done,
                                    static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<long>(done);
}

namespace {

// Reads up to bytes.size() bytes from where the last read ended: what a
// pipe or a terminal offers, which have no offsets to read at.
long read_next(int fd, std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<long>(done);
}

// Reads to the end, at offsets from 0 or (positioned false) as the bytes
// come, never keeping more than largest_file_taken.
int read_to_end(int fd, bool positioned, std::vector<std::uint8_t>& bytes) {
    // Read straight into the vector, sized from what the file says it
    // holds plus one byte, so a file that did not grow ends with one short
    // read; one that grew meanwhile is read on to its end all the same.
    constexpr auto limit = static_cast<std::size_t>(largest_file_taken);
    struct stat info {};
    std::size_t room = 65536;
    bytes.clear();
    if (positioned && ::fstat(fd, &info) == 0 && info.st_size > 0) {
        if (info.st_size > largest_file_taken) return EFBIG;
        room = static_cast<std::size_t>(info.st_size) + 1;
    }
    std::size_t size = 0;
    for (;;) {
        bytes.resize(size + room);
        const std::span<std::uint8_t> rest = std::span<std::uint8_t>(bytes).subspan(size);
        const long got =
            positioned ? read_at(fd, static_cast<std::int64_t>(size), rest) : read_next(fd, rest);
        if (got < 0) {
            const int error = errno;
            bytes.clear();
            return error;
        }
        size += static_cast<std::size_t>(got);
        if (size > limit) {
            bytes.clear();
            bytes.shrink_to_fit();
            return EFBIG;
        }
        if (static_cast<std::size_t>(got) < room) {
            bytes.resize(size);
            return 0;
        }
        room = 65536;
    }
}

}  // namespace

int read_whole_file(int fd, std::vector<std::uint8_t>& bytes) {
    return read_to_end(fd, true, bytes);
}

int read_standard_input(std::vector<std::uint8_t>& bytes) {
    return read_to_end(STDIN_FILENO, false, bytes);
}

int write_at(int fd, std::int64_t offset, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    return write_at(fd, offset, bytes, done);
}

int write_at(int fd, std::int64_t offset, std::span<const std::uint8_t> bytes, std::size_t& done) {
    done = 0;
    while (done < bytes.size()) {
        const ssize_t put = active_system_calls().pwrite(
            fd, bytes.data() + done, bytes.size() - done,
            static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        // A write that takes nothing would loop for ever; the disk is full.
        if (put == 0) return ENOSPC;
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

void sync_folder(const std::string& folder) {
    file_descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.is_open()) active_system_calls().fsync(dir.get());
}

}  // namespace zor
