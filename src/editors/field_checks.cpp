#include "editors/field_checks.h"

#include "rules/decode.h"
#include "rules/value_checks.h"

namespace zor {
namespace {

constexpr std::string_view no_such_advance = "no advance of that name; F2 lists them";

value_check check_trait(std::size_t trait, std::string_view text, bool changed) {
    if (!changed) return {true, std::nullopt, {}};
    const std::optional<std::size_t> row = find_trait_entry(trait, text);
    if (!row) return {false, std::nullopt, trait_words(trait, false)};
    return {true, std::string(trait_texts[trait][*row]), {}};
}

}  // namespace

value_check check_tech(const rules_model& model, const tech_column& column, std::string_view text,
                       bool changed) {
    // An untouched field shows what the record holds. Looked up again, its
    // text could mean another tech ("None" over 67..254 would become 255, a
    // name that occurs twice its later advance) or none at all (an empty
    // name, a name cut at a blank): so it passes, and the record keeps its
    // tech.
    if (!changed) return {true, std::nullopt, {}};
    const std::optional<std::int16_t> tech = find_tech_entry(model, text, column.trim_names);
    if (!tech) return {false, std::nullopt, std::string(no_such_advance)};
    return {true, std::string(tech_text(model, *tech)), {}};
}

value_check check_trait1(std::string_view text, bool changed) {
    return check_trait(0, text, changed);
}
value_check check_trait2(std::string_view text, bool changed) {
    return check_trait(1, text, changed);
}
value_check check_trait3(std::string_view text, bool changed) {
    return check_trait(2, text, changed);
}

}  // namespace zor
