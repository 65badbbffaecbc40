#pragma once
// How DIFF sets out the differences of two sets of rules, one line per
// value in the words of EXPORT under two header lines; the comparison
// itself is operations/rules_compare.h. APPLY and the history print theirs
// the same way.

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

}  // namespace zor
