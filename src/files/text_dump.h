#pragma once
// DUMP: every edit table as readable text.

#include <ostream>
#include <string>

#include "rules/rules_model.h"

namespace zor {

// The text of the dump: advances, units, improvements, terrain, leaders,
// 185 lines.
std::string dump_text(const rules_model& model);

// Writes dump_text into the named file (replacing it) and prints "Dumped to
// NAME" on out. A file that cannot be written is reported on out instead.
bool dump_tables(const rules_model& model, const std::string& name, std::ostream& out);

}  // namespace zor
