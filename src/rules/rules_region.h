#pragma once
// Finding, reading and writing back the rules region of ZOR.EXE.

#include <cstdio>
#include <ostream>
#include <string>

#include "rules/report.h"
#include "rules/rules_model.h"

namespace zor {

// The name the game program is always opened by, in the current directory.
inline constexpr const char* game_program_name = "ZOR.EXE";

// Probes the open stream for "Desert" at model.rules_offset (when it is not
// -1), then at the three built-in places. Prints "Could not locate tables"
// on out when none matches.
bool locate_rules_region(std::FILE* file, rules_model& model, std::ostream& out);

// Opens ZOR.EXE, locates the region, reads the five blocks and decodes them.
// Every failure is printed on out.
bool read_rules_region(rules_model& model, std::ostream& out);

// Writes the five raw blocks back at model.rules_offset. A failure is shown
// through show_message and gives false.
bool write_rules_region(const rules_model& model, const report_fn& show_message);

}  // namespace zor
