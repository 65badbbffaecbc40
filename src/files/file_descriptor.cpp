#include "files/file_descriptor.h"

#include <cerrno>
#include <cstring>
#include <span>

#include "files/file_limits.h"

namespace zor {

std::string error_reason(int error_number) {
    if (error_number == not_regular_file) return "not a regular file";
    if (error_number == journal_left_over)
        return "an unfinished write left .zoredit-journal in its folder; start zoredit in that "
               "folder to undo it";
    return std::strerror(error_number != 0 ? error_number : EIO);
}

namespace {

// Reads to the end, at offsets from 0 or (positioned false) as the bytes
// come, never keeping more than largest_file_taken.
int read_to_end(file_handle fd, bool positioned, std::vector<std::uint8_t>& bytes) {
    // Read straight into the vector, sized from what the file says it
    // holds plus one byte, so a file that did not grow ends with one short
    // read; one that grew meanwhile is read on to its end all the same.
    constexpr auto limit = static_cast<std::size_t>(largest_file_taken);
    std::size_t room = 65536;
    bytes.clear();
    if (positioned) {
        const std::int64_t size = open_file_size(fd);
        if (size > largest_file_taken) return EFBIG;
        if (size > 0) room = static_cast<std::size_t>(size) + 1;
    }
    std::size_t size = 0;
    for (;;) {
        bytes.resize(size + room);
        const std::span<std::uint8_t> rest = std::span<std::uint8_t>(bytes).subspan(size);
        const result<std::size_t, int> got =
            positioned ? read_at(fd, static_cast<std::int64_t>(size), rest) : read_next(fd, rest);
        if (!got) {
            bytes.clear();
            return got.error();
        }
        size += *got;
        if (size > limit) {
            bytes.clear();
            bytes.shrink_to_fit();
            return EFBIG;
        }
        if (*got < room) {
            bytes.resize(size);
            return 0;
        }
        room = 65536;
    }
}

}  // namespace

int read_whole_file(file_handle fd, std::vector<std::uint8_t>& bytes) {
    return read_to_end(fd, true, bytes);
}

int read_standard_input(std::vector<std::uint8_t>& bytes) {
    return read_to_end(standard_input_handle(), false, bytes);
}

}  // namespace zor
