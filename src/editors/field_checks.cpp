#include "editors/field_checks.h"

#include <array>

#include "rules/block_layout.h"
#include "rules/text_utils.h"

namespace zor {
namespace {

constexpr std::string_view no_such_advance = "no advance of that name; F2 lists them";

// The typed text as the checks compare it: upper case, trailing blanks cut.
// Leading blanks stay, so " Alpha" never matches "Alpha".
std::string normalise(std::string_view text) {
    std::string typed = to_upper_ascii(text);
    trim_trailing_spaces(typed);
    return typed;
}

// The advance whose name equals typed (already normalised); the whole list
// is scanned, so a name that occurs twice resolves to its later advance.
std::optional<std::size_t> find_tech(const rules_model& model, const std::string& typed,
                                     bool trim_names) {
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < tech_count; ++i) {
        std::string name = to_upper_ascii(text_of(model.tech_names[i]));
        if (trim_names) trim_trailing_spaces(name);
        if (name == typed) found = i;
    }
    return found;
}

template <typename Rec>
check_result check_tech(const rules_model& model, std::span<Rec> table, std::size_t record,
                        std::string_view text, bool changed, bool trim_names) {
    // An untouched field shows what the record holds. Looked up again, its
    // text could mean another tech ("None" over 67..254 would become 255, a
    // name that occurs twice its later advance) or none at all (an empty
    // name, a name cut at a blank): so it passes, and the record keeps its
    // tech.
    if (!changed) return {true, std::nullopt, {}};
    const check_result refused{false, std::nullopt, std::string(no_such_advance)};
    if (record >= table.size()) return refused;
    const std::string typed = normalise(text);
    // Before any decode every name is empty; an empty entry must not match it.
    if (typed.empty()) return refused;
    Rec& rec = table[record];
    if (typed == "NONE") {
        rec.tech = tech_none;
        set_text(rec.tech_name, tech_none_text);
        return {true, std::string(tech_none_text), {}};
    }
    const std::optional<std::size_t> tech = find_tech(model, typed, trim_names);
    if (!tech) return refused;
    rec.tech = static_cast<std::int16_t>(*tech);
    rec.tech_name = model.tech_names[*tech];
    return {true, std::string(text_of(model.tech_names[*tech])), {}};
}

// "Aggressive, None or Friendly": the trait's three words as the user sees them.
std::string trait_words(std::size_t trait) {
    std::string words[3];
    for (std::size_t row = 0; row < 3; ++row) {
        words[row] = std::string(trait_texts[trait][row]);
        trim_trailing_spaces(words[row]);
    }
    return words[0] + ", " + words[1] + " or " + words[2];
}

check_result check_trait(std::size_t trait, std::string_view text, bool changed) {
    if (!changed) return {true, std::nullopt, {}};
    const check_result refused{false, std::nullopt, trait_words(trait)};
    const std::string typed = normalise(text);
    if (typed.empty()) return refused;
    // Rows 0 and 2 have a letter of their own; row 1 is "None".
    const char first = typed.front();
    std::size_t row = 0;
    if (first == trait_code_one_letter[trait]) {
        row = 0;
    } else if (first == 'N') {
        row = 1;
    } else if (first == trait_code_minus_one_letter[trait]) {
        row = 2;
    } else {
        return refused;
    }
    return {true, std::string(trait_texts[trait][row]), {}};
}

}  // namespace

check_result check_unit_tech(const rules_model& model, std::span<unit_rec> units,
                             std::size_t record, std::string_view text, bool changed) {
    return check_tech(model, units, record, text, changed, false);
}

check_result check_impr_tech(const rules_model& model, std::span<impr_rec> improvements,
                             std::size_t record, std::string_view text, bool changed) {
    return check_tech(model, improvements, record, text, changed, true);
}

check_result check_trait1(std::string_view text, bool changed) {
    return check_trait(0, text, changed);
}
check_result check_trait2(std::string_view text, bool changed) {
    return check_trait(1, text, changed);
}
check_result check_trait3(std::string_view text, bool changed) {
    return check_trait(2, text, changed);
}

}  // namespace zor
