#pragma once
// DUMP, SAVE and EXPORT: the rules into a file of their own; LOAD: a SAVE
// file's rules in place of ZOR.EXE's. Each gives what it did or why it did
// nothing; the shell tells the user.

#include <string>

#include "base/file_name.h"
#include "base/problem.h"
#include "base/result.h"
#include "rules/rules_model.h"

namespace zor {

// The file a command wrote, as its name is on disk.
struct file_written {
    file_name name;
};

// Each writes the whole file (replacing it) through the safe write.
// DUMP: dump_text; SAVE: the five raw blocks, 4768 bytes; EXPORT:
// format_rules_text. The name "-" is no file: the shell writes those
// bytes to standard output itself.
result<file_written, problem> dump_rules(const rules_model& model, const std::string& name);
result<file_written, problem> save_rules(const rules_model& model, const std::string& name);
result<file_written, problem> export_rules(const rules_model& model, const std::string& name);

// Reads the named file (looked up as find_named_file says) into the raw
// blocks and decodes them (ZOR.EXE does not hold them yet: the caller keeps
// that in mind). Bytes after the region are not read. A file that cannot be
// opened or read, is shorter than the region (4768 bytes), does not begin
// as the region does or is above largest_file_taken changes nothing.
result<void, problem> load_rules(rules_model& model, const std::string& name);

}  // namespace zor
