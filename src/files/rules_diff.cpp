/*
 * Prints a list of differences under its headers and turns it into an exit status; an empty list
 * prints nothing at all.
 */
#include "files/rules_diff.h"

namespace zor {

int print_differences(const std::vector<rules_difference>& differences, std::string_view was_side,
                      std::string_view now_side, std::ostream& out) {
    if (differences.empty()) return rules_same;
    out << difference_headers(was_side, now_side);
    for (const rules_difference& d : differences) out << difference_line(d) << '\n';
    return rules_differ;
}

}  // namespace zor
