/*
 * Turns advance numbers into the names of tech_names for one form field. The description looks the
 * name up at each call, while the F2 list copies the names once, when the field is set up.
 */
#include "editors/rep_field.h"

#include "rules/text_utils.h"
#include "screen/form_text.h"

namespace zor {

namespace {

std::string advance_name(const rules_model& model, std::size_t advance) {
    std::string name(text_of(model.tech_names[advance]));
    trim_trailing_spaces(name);
    return name;
}

}  // namespace

std::string describe_rep_value(const rules_model& model, std::string_view text) {
    // Blanks alone are the 0 the field stores for them.
    const std::optional<std::int16_t> typed = screen::parse_digits(text);
    if (!typed) return {};
    const std::int16_t value = *typed;
    const std::string number = std::to_string(value) + " = ";
    // Comes before the range check, so this number gets its words whether or not it lies inside
    // the table.
    if (value == rpl_always_available) return number + std::string(rep_always_available_text);
    if (value < 0 || static_cast<std::size_t>(value) >= tech_count) return {};
    return number + advance_name(model, static_cast<std::size_t>(value));
}

void make_rep_field(const rules_model& model, screen::form_field& field) {
    field.describe_value = [&model](std::string_view text) {
        return describe_rep_value(model, text);
    };
    field.choices.clear();
    field.choice_values.clear();
    // choices and choice_values pair by index: entry 46 shows the name of advance 46 and stores
    // "46". Whatever is added to one needs its partner in the other.
    for (std::size_t i = 0; i < tech_count; ++i) {
        field.choices.push_back(advance_name(model, i));
        field.choice_values.push_back(std::to_string(i));
    }
    field.choices.emplace_back(rep_always_available_text);
    field.choice_values.push_back(std::to_string(rpl_always_available));
}

}  // namespace zor
