#pragma once
// One open file, closed when it goes out of scope, and the plain reads,
// writes and flushes every file of the program goes through. Failures come
// back as values: the system's error number, never a thrown exception.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/result.h"
#include "platform/file_facts.h"
#include "platform/file_handle.h"

namespace zor {

class file_descriptor {
public:
    file_descriptor() = default;
    explicit file_descriptor(file_handle fd) : fd_(fd) {}
    ~file_descriptor();
    file_descriptor(file_descriptor&& other) noexcept : fd_(other.release()) {}
    file_descriptor& operator=(file_descriptor&& other) noexcept;
    file_descriptor(const file_descriptor&) = delete;
    file_descriptor& operator=(const file_descriptor&) = delete;

    file_handle get() const { return fd_; }
    bool is_open() const { return fd_ != no_file; }
    file_handle release();
    // Closes now; 0, or the error number of a failed close.
    int close();

private:
    file_handle fd_ = no_file;
};

// An existing file opened for reading (or reading and writing), with what
// the system said of it once open.
struct opened_file {
    file_descriptor file;
    file_facts info;
};

// Opens an existing file without ever waiting (a FIFO or a device would
// block a plain open for ever) and refuses anything but a regular file.
// Returns 0, or an error number; not_regular_file for FIFOs, devices and
// sockets (a folder gives EISDIR).
inline constexpr int not_regular_file = -1;
int open_existing(const std::string& path, bool for_writing, opened_file& opened);

// How open_entry opens a file.
enum class open_for { reading, writing, reading_and_writing };

// Opens whatever stands under the name itself, never following a symbolic
// link there (ELOOP) and never waiting (a FIFO or a device opens at once):
// for files zoredit names itself, which nobody may point elsewhere. 0, or
// an error number; opened.info says what was opened, which may be no
// regular file, for the caller to judge.
int open_entry(const std::string& path, open_for how, opened_file& opened);

// A new file under a name nothing has yet (EEXIST; a symbolic link there
// counts and is not followed), open for reading and writing, with the
// permission bits `mode` as far as the user's default for new files lets
// them (a system without such bits gives it its usual ones).
result<file_descriptor, int> create_new_file(const std::string& path, std::uint32_t mode);

// A new file whose name is name_start followed by unique_name_length
// letters and digits that no file in its folder has, open for reading and
// writing and readable and writable by this user alone.
inline constexpr std::size_t unique_name_length = 6;
struct unique_file {
    file_descriptor file;
    std::string path;
};
result<unique_file, int> create_unique_file(const std::string& name_start);

// Cuts the open file to `size` bytes, or fills it up to them with zeros;
// 0 or an error number.
int set_file_size(file_handle fd, std::int64_t size);

// The size the open file says it has, or -1 when it cannot tell.
std::int64_t open_file_size(file_handle fd);
// Standard input, which has no offsets when it is a pipe or a terminal.
file_handle standard_input_handle();
// Reads up to bytes.size() bytes at offset; the count read (fewer only at
// the end of the file), or the error number.
result<std::size_t, int> read_at(file_handle fd, std::int64_t offset,
                                 std::span<std::uint8_t> bytes);
// Reads up to bytes.size() bytes from where the last read ended: what a
// pipe or a terminal offers. The count read (fewer only at the end of the
// input), or the error number.
result<std::size_t, int> read_next(file_handle fd, std::span<std::uint8_t> bytes);
// Writes all of bytes at offset; 0 or an error number. `done` is how many
// were written, also when it fails part-way.
int write_at(file_handle fd, std::int64_t offset, std::span<const std::uint8_t> bytes);
int write_at(file_handle fd, std::int64_t offset, std::span<const std::uint8_t> bytes,
             std::size_t& done);

// Makes a rename or a new entry in the folder last across a crash. Some
// file systems cannot flush a folder; the entry is there all the same.
void sync_folder(const std::string& folder);

}  // namespace zor
