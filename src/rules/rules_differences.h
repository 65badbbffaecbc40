#pragma once
// How two sets of rules differ, value by value, in the words of a rules
// text file: what DIFF prints and what IMPORT counts.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rules_model.h"

namespace zor {

struct rules_difference {
    std::string_view table;  // "advances", "units", ...
    std::size_t index = 0;
    std::string name;      // quoted; empty for an advance
    std::string_view key;  // empty for an advance
    std::string was;       // as the file writes it
    std::string now;
};

// Every value of `now` that reads otherwise than in `was`: differing advance
// names first, then the four tables in table order, each record's values
// in column order.
std::vector<rules_difference> list_rules_differences(const rules_model& was,
                                                     const rules_model& now);

// How many there are: list_rules_differences(was, now).size(), without
// writing out the records that hold the same values.
std::size_t count_rules_differences(const rules_model& was, const rules_model& now);

// How many values differ and in how many records: an advance's name counts
// as a record of its own.
struct changes_count {
    std::size_t values = 0;
    std::size_t records = 0;
};
changes_count count_changes(const std::vector<rules_difference>& differences);

// `units 3 "Stormcaller": atk 4 -> 6`, `advances 12: "A" -> "B"`.
std::string difference_line(const rules_difference& difference);

// The two lines that head the difference lines, as diff -u heads its own:
// "--- " and the side each line's first value comes from, "+++ " and the
// side of its second. The names are escaped as file names in messages are,
// since a side may be named by a file.
std::string difference_headers(std::string_view was_side, std::string_view now_side);

// DIFF's report: the two header lines and a line per difference, or
// nothing at all when there is none.
std::string differences_text(const std::vector<rules_difference>& differences,
                             std::string_view was_side, std::string_view now_side);

}  // namespace zor
