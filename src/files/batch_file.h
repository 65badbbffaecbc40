#pragma once
// Writing the one file of a batch command.

#include <ostream>
#include <string>
#include <string_view>

namespace zor {

// Creates the file (an existing one, found ignoring case, is replaced) and
// writes bytes into it. mode is the fopen mode ("w" text, "wb" bytes). Any
// failure, of the open or of a write, flush or close, is printed on out as
// the handed-over name, ": ", the system's text and an empty line, and
// gives false.
bool write_batch_file(const std::string& name, std::string_view bytes, const char* mode,
                      std::ostream& out);

}  // namespace zor
