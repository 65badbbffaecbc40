/*
 * Finds where rules texts disagree, either with one another or with the game they are to be
 * applied to. Both lists take the texts in the order given and each text's values by line, so
 * conflicts come out in reading order. Values are compared in their common spelling, while the
 * conflict carries the words as given.
 */
#include "rules/rules_text_conflicts.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "rules/rules_tables.h"
#include "rules/rules_text_cells.h"

namespace zor {
namespace {

using field_key = std::tuple<rules_table, std::size_t, std::string>;

// Points into the caller's texts, which stay unchanged while the conflicts are listed.
struct first_given {
    const std::string* file;
    const given_value* value;
};

// A text's values in the order of its lines: a table's keys come in any
// order from the reader.
std::vector<const given_value*> in_line_order(const text_given_values& text) {
    std::vector<const given_value*> in_lines;
    for (const given_value& v : text.values) in_lines.push_back(&v);
    // Stable, so values on the same line keep the order the reader gave them.
    std::stable_sort(in_lines.begin(), in_lines.end(),
                     [](const given_value* a, const given_value* b) { return a->line < b->line; });
    return in_lines;
}

// The conflict's side in the text at hand.
rules_text_conflict conflict_at(const std::string& file, const given_value& v) {
    // Fills only this text's side; the callers add the other side.
    rules_text_conflict c;
    c.file = file;
    c.line = v.line;
    c.table = visit_table(v.table, [](const auto& description) { return description.info.key; });
    c.record = {value_form::game_text, v.record};
    c.key = v.key;
    c.value = v.given;
    return c;
}

// The field as the game holds it: 5, or the game's text.
text_value game_value(const rules_model& model, const given_value& v) {
    for (const record_cell& cell : record_cells(model, v.table, v.index))
        if (cell.key == v.key)
            return {cell.number ? value_form::number : value_form::game_text, cell.word};
    // No cell has the key, as for a trait the leader does not carry.
    return {};
}

}  // namespace

std::vector<rules_text_conflict> list_value_conflicts(const std::vector<text_given_values>& texts) {
    // One map for all the texts, so two values for a field within one text conflict as well.
    std::map<field_key, first_given> first;
    std::vector<rules_text_conflict> conflicts;
    for (const text_given_values& text : texts) {
        for (const given_value* given : in_line_order(text)) {
            const given_value& v = *given;
            // try_emplace keeps an entry already there, so later values are compared with the
            // first, not with the one before. Given 4, 6 and 6, both sixes are listed against the
            // 4.
            const auto [at, is_first] =
                first.try_emplace(field_key{v.table, v.index, v.key}, first_given{&text.file, &v});
            if (is_first || at->second.value->value == v.value) continue;
            rules_text_conflict c = conflict_at(text.file, v);
            c.other_file = *at->second.file;
            c.other_line = at->second.value->line;
            c.other_value = at->second.value->given;
            conflicts.push_back(std::move(c));
        }
    }
    return conflicts;
}

std::vector<rules_text_conflict> list_was_conflicts(const rules_model& game,
                                                    std::string_view game_file,
                                                    const std::vector<text_given_values>& texts) {
    std::vector<rules_text_conflict> conflicts;
    for (const text_given_values& text : texts) {
        for (const given_value* given : in_line_order(text)) {
            const given_value& v = *given;
            // A value given without its old value claims nothing about the game.
            if (!v.was) continue;
            const std::string now = field_word(game, v.table, v.index, v.key);
            // For a line taking 4 to 6, a game holding 4 is as expected and one holding 6 already
            // has the new value; a game holding 5 is a conflict.
            if (now == *v.was || now == v.value) continue;
            rules_text_conflict c = conflict_at(text.file, v);
            c.with_game = true;
            c.was = v.was_given;
            c.other_file = game_file;
            // Taken from the cell rather than from now, which field_word has normalised, so the
            // game's own spelling is shown.
            c.other_value = game_value(game, v);
            conflicts.push_back(std::move(c));
        }
    }
    return conflicts;
}

}  // namespace zor
