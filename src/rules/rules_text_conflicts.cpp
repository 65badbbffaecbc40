#include "rules/rules_text_conflicts.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "rules/rules_text_cells.h"

namespace zor {
namespace {

using field_key = std::tuple<rules_table, std::size_t, std::string>;

struct first_given {
    const std::string* text;
    const given_value* value;
};

std::string place(const std::string& text, std::uint32_t line) {
    return text + ":" + std::to_string(line) + ": ";
}

// A text's values in the order of its lines: a table's keys come in any
// order from the reader.
std::vector<const given_value*> in_line_order(const text_given_values& text) {
    std::vector<const given_value*> in_lines;
    for (const given_value& v : text.values) in_lines.push_back(&v);
    std::stable_sort(in_lines.begin(), in_lines.end(),
                     [](const given_value* a, const given_value* b) { return a->line < b->line; });
    return in_lines;
}

// The field as a rules text writes it: 5, "Sky Anchors".
std::string shown_cell(const rules_model& model, const given_value& v) {
    for (const record_cell& cell : record_cells(model, v.table, v.index))
        if (cell.key == v.key) return cell.value;
    return {};
}

}  // namespace

std::vector<std::string> list_value_conflicts(const std::vector<text_given_values>& texts) {
    std::map<field_key, first_given> first;
    std::vector<std::string> conflicts;
    for (const text_given_values& text : texts) {
        for (const given_value* given : in_line_order(text)) {
            const given_value& v = *given;
            const auto [at, is_first] =
                first.try_emplace(field_key{v.table, v.index, v.key}, first_given{&text.shown, &v});
            if (is_first || at->second.value->value == v.value) continue;
            const given_value& earlier = *at->second.value;
            conflicts.push_back(place(text.shown, v.line) + v.record + " " + v.key + " " + v.shown +
                                " conflicts with " + place(*at->second.text, earlier.line) +
                                earlier.key + " " + earlier.shown);
        }
    }
    return conflicts;
}

std::vector<std::string> list_was_conflicts(const rules_model& game, std::string_view game_name,
                                            const std::vector<text_given_values>& texts) {
    std::vector<std::string> conflicts;
    for (const text_given_values& text : texts) {
        for (const given_value* given : in_line_order(text)) {
            const given_value& v = *given;
            if (!v.was) continue;
            const std::string now = field_word(game, v.table, v.index, v.key);
            if (now == *v.was || now == v.value) continue;
            conflicts.push_back(place(text.shown, v.line) + v.record + " " + v.key + " " + v.shown +
                                " (was " + v.was_shown + ") conflicts with " +
                                std::string(game_name) + ": " + v.key + " " + shown_cell(game, v));
        }
    }
    return conflicts;
}

}  // namespace zor
