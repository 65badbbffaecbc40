#include "editors/field_checks.h"

#include "rules/decode.h"
#include "rules/value_checks.h"

namespace zor {
namespace {

template <typename Rec>
check_result check_tech(const rules_model& model, std::span<Rec> table, std::size_t record,
                        std::string_view text, bool changed, bool trim_names) {
    // An untouched field shows what the record holds. Looked up again, its
    // text could mean another tech ("None" over 67..254 would become 255, a
    // name that occurs twice its later advance) or none at all (an empty
    // name, a name cut at a blank): so it passes, and the record keeps its
    // tech.
    if (!changed) return {true, std::nullopt};
    if (record >= table.size()) return {};
    const std::optional<std::int16_t> tech = find_tech_entry(model, text, trim_names);
    if (!tech) return {};
    Rec& rec = table[record];
    rec.tech = *tech;
    set_tech_name(model, *tech, rec.tech_name);
    return {true, std::string(text_of(rec.tech_name))};
}

check_result check_trait(std::size_t trait, std::string_view text, bool changed) {
    if (!changed) return {true, std::nullopt};
    const std::optional<std::size_t> row = find_trait_entry(trait, text);
    if (!row) return {};
    return {true, std::string(trait_texts[trait][*row])};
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
