#pragma once
// What is wrong in a rules text, and where two texts (or a text and the
// game) set one value differently, as facts: the reader finds them, the
// operation that read the text says which file each is in, and the shell
// alone words them (and names the file from where the user stands).
// Every member has an initializer, so a fault is made naming only the
// facts it has.

#include <cstdint>
#include <string>
#include <vector>

namespace zor {

// A value as a rules text gives it, or as the game holds it.
enum class value_form : std::uint8_t {
    other,      // neither a whole number nor a text (1.5, true, a table, ...)
    number,     // text: its digits
    text,       // text: the string as the rules text gives it (UTF-8)
    game_text,  // text: the game's bytes (a record's name, an advance name, a trait word)
};

struct text_value {
    value_form form = value_form::other;
    std::string text{};
    bool operator==(const text_value&) const = default;
};

inline text_value number_value(std::int64_t number) {
    return {value_form::number, std::to_string(number)};
}

// What is wrong; the facts each needs are named beside it. A fault in a
// record has `table` (its key in the text: "units") and `record` (its name
// as the text gives it while it is not found, else as the game holds it).
enum class rules_text_fault : std::uint8_t {
    not_ascii,            // column: a character beyond ASCII outside a comment
    syntax,               // column, detail: what the TOML reader says
    format_missing,       // no `format` key
    format_unknown,       // value: a format this zoredit does not read
    unknown_key,          // key (at the top when `table` is empty, else of a record)
    advances_not_list,    // `advances` is no list
    advances_differ,      // number: the advance; value (other: missing); expected: ZOR.EXE's
    advances_too_many,    // number: how many the text lists; limit: ZOR.EXE's
    table_not_list,       // table
    record_not_table,     // table, number: its place in the list
    record_without_name,  // table, number: its place in the list
    index_out_of_range,   // table, record, value; limit: the last index
    index_other_record,   // table, record, number: the index; expected: that record's name
    name_unknown,         // table, record; nearest: names near it
    name_ambiguous,       // table, record, number: how many records have the name
    record_twice,         // table, record, number: the line it was first given on
    was_not_table,        // table, record
    was_key_not_set,      // table, record, key
    was_not_number,       // table, record, key, value
    was_not_text,         // table, record, key, value
    not_whole_number,     // table, record, key; limit: the most the field takes
    below_zero,           // table, record, key, value
    above_limit,          // table, record, key, value, limit
    tech_not_text,        // table, record
    no_such_advance,      // table, record, value
    trait_not_held,       // table, record, key
    trait_unknown,        // table, record, key, value; number: which trait
};

struct rules_text_error {
    std::string file{};  // the text, as found (the operation that read it sets it)
    std::uint32_t line = 0;
    std::uint32_t column = 0;  // not_ascii, syntax
    rules_text_fault fault = rules_text_fault::syntax;
    std::string table{};
    text_value record{};
    std::string key{};
    text_value value{};
    text_value expected{};
    std::int64_t number = 0;
    std::int64_t limit = 0;
    std::vector<std::string> nearest{};
    std::string detail{};
    bool operator==(const rules_text_error&) const = default;
};

// A value a text sets otherwise than an earlier text did, or (with_game)
// one it gives with the value it replaces (`was`) where the game holds
// neither: the game changed it too since the text was made.
struct rules_text_conflict {
    bool with_game = false;
    std::string file{};  // the text, as found
    std::uint32_t line = 0;
    std::string table{};
    text_value record{};
    std::string key{};
    text_value value{};
    text_value was{};              // with_game
    std::string other_file{};      // the earlier text, or the game program
    std::uint32_t other_line = 0;  // the earlier text's (none for the game)
    text_value other_value{};
    bool operator==(const rules_text_conflict&) const = default;
};

}  // namespace zor
