#include "platform/file_descriptor.h"

#include <cerrno>

#include "platform/file_names.h"
#include "platform/native_calls.h"
#include "platform/system_calls.h"

// What every system's file calls share: the parts built on the
// system-specific ones in posix/ and windows/.
namespace zor {

const system_calls& native_system_calls() {
    static const system_calls calls{write_some_at_offset, flush_file_to_disk, move_over,
                                    link_new_name};
    return calls;
}

system_calls& active_system_calls() {
    static system_calls calls = native_system_calls();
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

file_handle file_descriptor::release() {
    const file_handle fd = fd_;
    fd_ = no_file;
    return fd;
}

int write_at(file_handle fd, std::int64_t offset, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    return write_at(fd, offset, bytes, done);
}

int write_at(file_handle fd, std::int64_t offset, std::span<const std::uint8_t> bytes,
             std::size_t& done) {
    done = 0;
    while (done < bytes.size()) {
        const result<std::size_t, int> put = active_system_calls().write_some_at(
            fd, offset + static_cast<std::int64_t>(done), bytes.subspan(done));
        if (!put) return put.error();
        // A write that takes nothing would loop for ever; the disk is full.
        if (*put == 0) return ENOSPC;
        done += *put;
    }
    return 0;
}

}  // namespace zor
