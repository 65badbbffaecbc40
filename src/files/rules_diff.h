#pragma once
// DIFF: how the rules in ZOR.EXE differ from those of another file, a
// rules text (as EXPORT writes), a rules data file (as SAVE writes),
// another game program (or the folder that holds it) or a saved game (its
// unit values), one line per value in the words of EXPORT.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rules_differences.h"
#include "rules/rules_model.h"

namespace zor {

// Exit statuses as diff(1)'s.
constexpr int rules_same = 0;
constexpr int rules_differ = 1;
constexpr int rules_diff_trouble = 2;

// What DIFF's header lines call the sides that are no file of their own
// name: ZOR.EXE's rules as zoredit read them, and standard input (in
// brackets, so that it cannot be taken for a file of that name).
inline constexpr std::string_view diff_side_game_program = "ZOR.EXE (now)";
inline constexpr std::string_view diff_side_standard_input = "(standard input)";

// Prints the two header lines and then a line per difference (its `was`
// from was_side, its `now` from now_side), or nothing at all when there
// is no difference; returns rules_same or rules_differ.
int print_differences(const std::vector<rules_difference>& differences, std::string_view was_side,
                      std::string_view now_side, std::ostream& out);

// Prints the differences (ZOR.EXE's value first; of a saved game, the
// saved game's first, as APPLY would change it) under their header lines
// and returns rules_same or rules_differ; a file that cannot be read or
// holds no rules is printed as the other commands print it, with
// rules_diff_trouble. A folder stands for its ZOR.EXE (found as
// find_named_file finds a name), "-" for standard input. The other side
// is named as messages name the file: as it is on disk.
int diff_rules(const rules_model& model, const std::string& other, std::ostream& out);

}  // namespace zor
