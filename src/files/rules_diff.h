#pragma once
// DIFF: how the rules in ZOR.EXE differ from those of another file, a
// rules text (as EXPORT writes), a rules data file (as SAVE writes),
// another game program (or the folder that holds it) or a saved game (its
// unit values), one line per value in the words of EXPORT.

#include <ostream>
#include <string>

#include "rules/rules_model.h"

namespace zor {

// Exit statuses as diff(1)'s.
constexpr int rules_same = 0;
constexpr int rules_differ = 1;
constexpr int rules_diff_trouble = 2;

// Prints the differences (ZOR.EXE's value first; of a saved game, the
// saved game's first, as APPLY would change it) and returns rules_same or
// rules_differ; a file that cannot be read or holds no rules is printed as
// the other commands print it, with rules_diff_trouble. A folder stands
// for its ZOR.EXE (found as find_named_file finds a name), "-" for
// standard input.
int diff_rules(const rules_model& model, const std::string& other, std::ostream& out);

}  // namespace zor
