#include "editors/field_checks.h"

#include "rules/decode.h"
#include "rules/text_utils.h"
#include "rules/value_checks.h"

namespace zor {
namespace {

constexpr std::string_view no_such_advance = "no advance of that name; F2 lists them";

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
    const std::optional<std::int16_t> tech = find_tech_entry(model, text, trim_names);
    if (!tech) return refused;
    Rec& rec = table[record];
    rec.tech = *tech;
    set_tech_name(model, *tech, rec.tech_name);
    return {true, std::string(text_of(rec.tech_name)), {}};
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
    const std::optional<std::size_t> row = find_trait_entry(trait, text);
    if (!row) return {false, std::nullopt, trait_words(trait)};
    return {true, std::string(trait_texts[trait][*row]), {}};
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
