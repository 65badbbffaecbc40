/*
 * Compares two rules models value by value and turns the differences into text. Advance names are
 * compared directly, the records of the other tables through their text cells.
 * list_rules_differences builds the full list, which the line and text functions format;
 * count_rules_differences gets the same number without building it when the advance names are
 * identical.
 */
#include "rules/rules_differences.h"

#include <cstring>
#include <set>
#include <utility>

#include "base/printable_name.h"
#include "rules/rules_text_cells.h"

namespace zor {

namespace {

// Calls found(before, after) for each value of record i that reads
// otherwise in now than in was. Both sides hold the same keys: which traits
// a leader has is fixed by the block's layout, not by its bytes.
template <typename Found>
void compare_record(const rules_model& was, const rules_model& now, rules_table table,
                    std::size_t i, Found&& found) {
    const std::vector<record_cell> before = record_cells(was, table, i);
    const std::vector<record_cell> after = record_cells(now, table, i);
    for (std::size_t c = 0; c < before.size() && c < after.size(); ++c)
        if (before[c].value != after[c].value) found(before[c], after[c]);
}

template <typename record>
bool same_fields(const record& a, const record& b) {
    // Equal bytes prove equal fields, but unequal bytes do not prove a visible difference: padding
    // or characters after a text's NUL count here too. So a mismatch only means that the cells
    // have to be compared.
    return std::memcmp(&a, &b, sizeof(record)) == 0;
}

// Whether a record's values are the same on both sides, while the advance
// names (which tech values are shown by) are. Compared as the decoded
// records: both are copies of one model, padding included.
bool same_record(const rules_model& was, const rules_model& now, rules_table table, std::size_t i) {
    return visit_table(table, [&](const auto& description) {
        return same_fields(description.record(was, i), description.record(now, i));
    });
}

}  // namespace

std::vector<rules_difference> list_rules_differences(const rules_model& was,
                                                     const rules_model& now) {
    std::vector<rules_difference> differences;
    // Advances come first, then the tables in rules_tables order, each by rising record index. An
    // advance's entry has no name or key, since its name is the value that changed.
    for (std::size_t i = 0; i < tech_count; ++i) {
        const std::string_view before = text_of(was.tech_names[i]);
        const std::string_view after = text_of(now.tech_names[i]);
        if (before != after) {
            differences.push_back(
                {advances_key, i, {}, {}, quoted_text(before), quoted_text(after)});
        }
    }
    for (const rules_table_info& table : rules_tables) {
        for (std::size_t i = 0; i < table.count; ++i) {
            compare_record(was, now, table.table, i,
                           [&](const record_cell& before, const record_cell& after) {
                               // The record is labelled with its name in was, whatever now calls
                               // it.
                               differences.push_back({table.key, i,
                                                      quoted_text(record_name(was, table.table, i)),
                                                      before.key, before.value, after.value});
                           });
        }
    }
    return differences;
}

changes_count count_changes(const std::vector<rules_difference>& differences) {
    // A record counts once however many of its values changed: two changes in record 3 of a table
    // and one in record 5 give 3 values and 2 records.
    std::set<std::pair<std::string_view, std::size_t>> records;
    for (const rules_difference& d : differences) records.insert({d.table, d.index});
    return {differences.size(), records.size()};
}

std::size_t count_rules_differences(const rules_model& was, const rules_model& now) {
    // A renamed advance can change the shown tech of a record whose own bytes are the same, so
    // skipping records by their bytes would miss it. Any difference in the names therefore takes
    // the full listing.
    if (!same_fields(was.tech_names, now.tech_names))
        return list_rules_differences(was, now).size();
    std::size_t count = 0;
    for (const rules_table_info& table : rules_tables) {
        for (std::size_t i = 0; i < table.count; ++i) {
            // Skips building the cell texts for a record whose bytes all match.
            if (same_record(was, now, table.table, i)) continue;
            compare_record(was, now, table.table, i,
                           [&count](const record_cell&, const record_cell&) { ++count; });
        }
    }
    return count;
}

std::string difference_line(const rules_difference& difference) {
    std::string line(difference.table);
    line += ' ' + std::to_string(difference.index);
    // Empty parts are left out with their space, so an advance's line is its table, index, a colon
    // and the two texts.
    if (!difference.name.empty()) line += ' ' + difference.name;
    line += ": ";
    if (!difference.key.empty()) {
        line += difference.key;
        line += ' ';
    }
    line += difference.was + " -> " + difference.now;
    return line;
}

std::string difference_headers(std::string_view was_side, std::string_view now_side) {
    return "--- " + printable_name(was_side) + "\n+++ " + printable_name(now_side) + "\n";
}

std::string differences_text(const std::vector<rules_difference>& differences,
                             std::string_view was_side, std::string_view now_side) {
    // No differences give an empty text, without the two header lines.
    if (differences.empty()) return {};
    std::string text = difference_headers(was_side, now_side);
    for (const rules_difference& d : differences) text += difference_line(d) + '\n';
    return text;
}

}  // namespace zor
