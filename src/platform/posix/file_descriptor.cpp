#include "platform/file_descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system_calls.h"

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
    file_facts info;
    if (const int error = facts_of_open_file(file.get(), info)) return error;
    if (info.kind == entry_kind::folder) return EISDIR;
    if (info.kind != entry_kind::file) return not_regular_file;
    const int status = ::fcntl(file.get(), F_GETFL);
    if (status == -1 || ::fcntl(file.get(), F_SETFL, status & ~O_NONBLOCK) == -1) return errno;
    opened.file = std::move(file);
    opened.info = info;
    return 0;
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

std::int64_t open_file_size(int fd) {
    file_facts info;
    return facts_of_open_file(fd, info) == 0 ? info.size : -1;
}

int standard_input_handle() { return STDIN_FILENO; }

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
