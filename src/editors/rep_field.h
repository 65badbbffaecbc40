#pragma once
// The unit editor's Rep column: the number of the advance that replaces a
// unit, rpl_always_available when none does. While the cursor is in it the
// description line names that advance, and F2 lists the advances, each
// putting its number back into the field.

#include <string>
#include <string_view>

#include "rules/rules_model.h"
#include "screen/form_field.h"

namespace zor {

inline constexpr std::string_view rep_always_available_text = "always available";

// What the description line says of a Rep field's text: "46 = Sky Anchors"
// (the name as tech_names spells it, without its trailing blanks) or
// "127 = always available". Empty for a number that names no advance,
// stored or typed, so that the field's own help shows for it.
std::string describe_rep_value(const rules_model& model, std::string_view text);

// Gives the Rep field its description and its F2 list: the advance names,
// then "always available", each putting its number into the field. The
// model lends the names and must outlive the field.
void make_rep_field(const rules_model& model, screen::form_field& field);

}  // namespace zor
