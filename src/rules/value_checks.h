#pragma once
// The words a tech or trait column takes, looked up without a form: the
// editors' field checks and rules text files both go through these, so a
// word means the same wherever it is typed.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rules/rules_model.h"

namespace zor {

// Typed text as the lookups compare it: upper case, trailing blanks cut.
// Leading blanks stay, so " Alpha" never matches "Alpha".
std::string normalise_entry(std::string_view text);

// The tech value a typed word stands for: "NONE" in any case is 255, an
// advance name in any case its number. With trim_names the names' own
// trailing blanks are cut before the comparison (the improvement column);
// without, they take part (the unit column). When two names match, the
// later advance wins. Empty text and unknown names give nullopt.
std::optional<std::int16_t> find_tech_entry(const rules_model& model, std::string_view text,
                                            bool trim_names);

// The one way a typed advance name reaches a record, for the editors' tech
// fields and rules text files alike: tech and tech_name set to the advance
// find_tech_entry finds. False, and nothing written, when it finds none.
bool set_tech_by_name(const rules_model& model, std::string_view text, bool trim_names,
                      std::int16_t& tech, tech_name_field& tech_name);

// The row of trait_texts a typed word picks: its first letter, in any case
// (trait1 A/N/F, trait2 E/N/P, trait3 C/N/M). Anything else gives nullopt.
std::optional<std::size_t> find_trait_entry(std::size_t trait, std::string_view text);

// The words a trait takes, as the user sees them: "Aggressive, None or
// Friendly", or with quoted each in double quotes, as a rules text writes
// them.
std::string trait_words(std::size_t trait, bool quoted);

}  // namespace zor
