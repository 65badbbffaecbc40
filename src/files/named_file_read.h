#pragma once
// A whole file named on the command line, read for IMPORT or DIFF: looked
// up as find_named_file says, or standard input for "-".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/problem.h"
#include "base/result.h"

namespace zor {

// What messages call the file "-" that a command reads from standard input.
inline constexpr std::string_view standard_input_name = "standard input";

struct named_content {
    std::vector<std::uint8_t> bytes;
    std::string shown;  // its name for messages, as it is on disk
};

// The whole file, or why it cannot be had: it cannot be opened or read,
// is no regular file, or is larger than largest_file_taken (a problem of
// `kind`). The name "-" is standard input, read to its end (within the
// same limit) and called standard_input_name in messages.
result<named_content, problem> read_named_file(const std::string& name, file_kind kind);

}  // namespace zor
