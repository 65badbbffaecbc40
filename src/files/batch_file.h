#pragma once
// Writing the one file of a batch command.

#include <ostream>
#include <string>
#include <string_view>

namespace zor {

// Creates the file, or replaces an existing one (found ignoring case),
// through the safe write: a failure leaves the old file as it was. Any
// failure is printed on out as the handed-over name, ": ", the reason and
// an empty line, and gives false.
bool write_batch_file(const std::string& name, std::string_view bytes, std::ostream& out);

}  // namespace zor
