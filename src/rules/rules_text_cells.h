#pragma once
// The rules as a rules text file shows them: four tables of records, each
// record a name and cells of "key = value" in the file's words (numbers,
// advance names, trait words). EXPORT writes these cells, DIFF compares
// them, so a difference reads as the line a user would change.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "rules/rules_model.h"
#include "rules/rules_tables.h"

namespace zor {

inline constexpr int rules_text_format = 1;
inline constexpr std::string_view advances_key = "advances";

struct record_cell {
    std::string_view key;
    std::string value;  // as written in the file: a number, or a quoted text
    bool number = false;
    std::string word;  // unquoted: the number, or the game's text (trailing blanks cut)
};

// The record's name as the table holds it (unquoted).
std::string_view record_name(const rules_model& model, rules_table table, std::size_t index);

// Every editable value of the record, in column order; a leader only has
// the traits its record carries.
std::vector<record_cell> record_cells(const rules_model& model, rules_table table,
                                      std::size_t index);

// The value of the record's field `key` in one spelling for any case (a
// number, or an advance name or trait word upper-cased): what tells whether
// two texts, or a text and a game, give one value. Empty for a key the
// table has not.
std::string field_word(const rules_model& model, rules_table table, std::size_t index,
                       std::string_view key);

// Text as a TOML basic string, quotes included. Bytes from 128 on stand
// for the characters of the same number (Latin-1), so any name the blocks
// hold makes valid UTF-8; control characters, quotes and backslashes are
// escaped.
std::string quoted_text(std::string_view raw);

// The same conversion without quotes or escapes: what a TOML reader hands
// back for quoted_text(raw).
std::string utf8_text(std::string_view raw);

// A tech value in the file's words: the advance's name (its trailing blanks
// cut), or "None".
std::string tech_word(const rules_model& model, std::int16_t tech);

// A trait field in the file's words: its text, trailing blanks cut.
std::string trait_word(const trait_field& field);

}  // namespace zor
