/*
 * Takes one listed difference back by copying a single field from the file's rules into the edited
 * ones, then running that table's encoder so the raw block follows the edit table. The
 * difference's table and key strings choose the description and the column. The result is then
 * judged by the words a rules text would show, and the whole model is restored when those still
 * differ.
 */
#include "rules/rules_put_back.h"

#include <optional>
#include <string>
#include <string_view>

#include "rules/encode.h"
#include "rules/file_words.h"
#include "rules/rules_tables.h"
#include "rules/rules_text_cells.h"

namespace zor {
namespace {

// Empty for "advances", which is not among the four tables, so an advance's name is turned down
// before anything is copied.
std::optional<rules_table> table_named(std::string_view key) {
    for (const rules_table_info& info : rules_tables)
        if (info.key == key) return info.table;
    return std::nullopt;
}

table_encoder encoder_of(rules_table table) {
    switch (table) {
        case rules_table::units:
            return encode_units;
        case rules_table::improvements:
            return encode_improvements;
        case rules_table::terrain:
            return encode_terrain;
        case rules_table::leaders:
            return encode_leaders;
    }
    return encode_units;
}

// Copies the value of the column named `key` from `from` into `to`.
template <typename Table, typename Rec>
bool copy_value(const Table& table, std::string_view key, const Rec& from, Rec& to) {
    // Stays false when no column has the key; the record is then untouched.
    bool found = false;
    for_each_column(
        table,
        [&](const auto& column) {
            if (column.key != key) return;
            to.*column.member = from.*column.member;
            found = true;
        },
        [&](const auto& tech) {
            if (key != tech_key) return;
            // Number and name are copied together so that the record's pair stays matched.
            to.*tech.tech = from.*tech.tech;
            to.*tech.name = from.*tech.name;
            found = true;
        },
        [&](std::size_t t, const auto& member) {
            if (key != trait_keys.at(t)) return;
            to.*member = from.*member;
            found = true;
        });
    return found;
}

// The value of the record's cell named `key`, as a rules text writes it.
std::string cell_value(const rules_model& model, rules_table table, std::size_t index,
                       std::string_view key) {
    for (const record_cell& cell : record_cells(model, table, index))
        if (cell.key == key) return cell.value;
    return {};
}

}  // namespace

bool put_back_value(rules_model& now, const rules_model& was, const rules_difference& difference) {
    const std::optional<rules_table> table = table_named(difference.table);
    if (!table) return false;
    // A full copy, since the encoder may change more of the model than the one field.
    const rules_model before = now;
    const bool done = visit_table(*table, [&](const auto& description) {
        // Checked first because record() uses at(), which throws on an index past the table.
        if (difference.index >= description.info.count) return false;
        return copy_value(description, difference.key, description.record(was, difference.index),
                          description.record(now, difference.index));
    });
    if (!done) return false;
    encode_keeping_file_words(now, was, encoder_of(*table));
    // A tech value reads as its advance's name: where only the name
    // differs, the number put back changes nothing that shows.
    if (cell_value(now, *table, difference.index, difference.key) !=
        cell_value(was, *table, difference.index, difference.key)) {
        // Say a unit needs advance 12 in both sets, but 12 is "A" in was and "B" in now: copying
        // 12 still reads "B", so the model goes back.
        now = before;
        return false;
    }
    return true;
}

}  // namespace zor
