#pragma once
// Writing the one file of a batch command.

#include <string>
#include <string_view>

#include "base/problem.h"
#include "base/result.h"
#include "files/safe_write.h"

namespace zor {

// Creates the file, or replaces an existing one, through the safe write: a
// failure leaves the old file as it was. The name is looked up as
// find_named_file says (a new file gets the upper-cased last part), and
// refuse_target decides whether the file may be written at all (never
// ZOR.EXE, a backup or a saved game). Gives the name written, as it is on
// disk, or why nothing was.
result<std::string, problem> write_batch_file(const std::string& name, std::string_view bytes);

}  // namespace zor
