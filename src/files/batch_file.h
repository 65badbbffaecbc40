#pragma once
// Writing the one file of a batch command.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace zor {

// Creates the file, or replaces an existing one, through the safe write: a
// failure leaves the old file as it was. The name is looked up as
// find_named_file says (a new file gets the upper-cased last part), and
// refuse_target decides whether the file may be written at all (never
// ZOR.EXE, a backup or a saved game). Returns the name written, as it is
// on disk; any refusal or failure is printed on out as one line and an
// empty line, and gives nullopt.
std::optional<std::string> write_batch_file(const std::string& name, std::string_view bytes,
                                            std::ostream& out);

}  // namespace zor
