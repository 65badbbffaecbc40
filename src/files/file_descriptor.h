#pragma once
// The whole-file reads every file of the program goes through, and the
// words for the error numbers they and the writes give back.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_descriptor.h"

namespace zor {

// A write in place that finds the rollback journal of an earlier, unfinished
// one in its folder.
inline constexpr int journal_left_over = -2;

// The system's text for an error number (EIO's for 0, so a failure never
// reads "Success"), or ours for not_regular_file.
std::string error_reason(int error_number);

// Reads the whole file from the start; 0 or an error number. A file that
// holds more than largest_file_taken bytes (file_limits.h), or grows past
// it while read, gives EFBIG and no bytes: memory never follows a file's
// size beyond that.
int read_whole_file(file_handle fd, std::vector<std::uint8_t>& bytes);
// Reads standard input to its end, from where it stands, as read_whole_file
// reads a file: a pipe or a terminal too, and EFBIG and no bytes past
// largest_file_taken.
int read_standard_input(std::vector<std::uint8_t>& bytes);

}  // namespace zor
