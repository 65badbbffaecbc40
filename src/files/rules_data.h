#pragma once
// SAVE and LOAD: the rules region in a file of its own, 4768 bytes, the
// five raw blocks back to back with nothing else.

#include <ostream>
#include <string>

#include "rules/rules_model.h"

namespace zor {

// Writes the five raw blocks as they are into the named file (replacing it)
// and prints "Data written to NAME" on out. Failures are printed on out.
// The name "-" sends the bytes alone to out, and no file is written.
bool save_rules_data(const rules_model& model, const std::string& name, std::ostream& out);

// Reads the named file (looked up as find_named_file says) into the raw
// blocks and decodes them (ZOR.EXE does not hold them yet: the caller keeps
// that in mind). Bytes after the region are not read. A file that cannot be
// opened or read, is shorter than the region (4768 bytes), does not begin
// as the region does or is above largest_file_taken is printed on out and
// changes nothing.
bool load_rules_data(rules_model& model, const std::string& name, std::ostream& out);

}  // namespace zor
