#pragma once
// What DIFF's exit status and header lines say of its two sides; the lines
// themselves are differences_text (rules/rules_differences.h), the
// comparison operations/rules_compare.h and the history's DIFF @N.

#include <string_view>

namespace zor {

// Exit statuses as diff(1)'s.
constexpr int rules_same = 0;
constexpr int rules_differ = 1;
constexpr int rules_diff_trouble = 2;

// What DIFF's header lines call the sides that are no file of their own
// name: ZOR.EXE's rules as zoredit read them (its name and this, "ZOR.EXE
// (now)"), and standard input (in brackets, so that it cannot be taken
// for a file of that name).
inline constexpr std::string_view diff_side_now = " (now)";
inline constexpr std::string_view diff_side_standard_input = "(standard input)";

}  // namespace zor
