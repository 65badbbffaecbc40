#pragma once
// IMPORT's reader: a rules text file (format 1, as EXPORT writes it, or any
// part of one) taken into the edit tables, every value checked as the
// editors check it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/rules_text_faults.h"
#include "rules/rules_model.h"
#include "rules/rules_tables.h"

namespace zor {

// The key of a record's table of the values it replaces, as EXPORT
// --changes writes it: { name = "Thornguard", atk = 6, was = { atk = 0 } }.
inline constexpr std::string_view was_key = "was";

// Parses text (TOML) and puts its values into model's edit tables; the raw
// blocks are left to the encoders. Records are found by name (and index,
// where a table holds the name twice); a value that reads as what the
// field shows now (the same advance name or trait word, in any case)
// leaves the field as it is. Returns the errors, in the order of their
// lines, without their file (the caller knows it); with any error, model
// holds some of the values and must be thrown away.
std::vector<rules_text_error> read_rules_text(std::string_view text, rules_model& model);

// A value a rules text gives and the reader took, where the text gives it:
// what tells two texts that set one value differently.
struct given_value {
    rules_table table{};
    std::size_t index = 0;
    std::string key;     // as the text names the field: "atk", "tech", ...
    std::string record;  // the record's name, as the game holds it
    std::uint32_t line = 0;
    std::string value;  // the field once taken, in one spelling for any case
    text_value given;   // as the text gives it: 7, "Bronze Working"
    // The value the text says it replaces (its record's `was`), in the
    // spelling of `value`; none for a text without one (EXPORT's whole).
    std::optional<std::string> was;
    text_value was_given;
};

// As above; every value taken is also added to `given`, in the text's order.
std::vector<rules_text_error> read_rules_text(std::string_view text, rules_model& model,
                                              std::vector<given_value>& given);

}  // namespace zor
