#include "rules/toml_text_guard.h"

namespace zor {
namespace {

// The bytes that continue a UTF-8 character take no column of their own.
bool continues_character(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// Past a '#' the library reads no further for white space on that line:
// it is a comment, or inside a string, where the string's own reader
// takes every character as it is. Everywhere else, strings included (a
// malformed value is looked through up to its next blank, quotes and all),
// a non-ASCII character could be tested.
std::optional<text_position> find_misplaced_non_ascii(std::string_view text) {
    text_position at;
    bool after_hash = false;
    for (const char c : text) {
        if (c == '\n') {
            ++at.line;
            at.column = 1;
            after_hash = false;
            continue;
        }
        if (c == '#') after_hash = true;
        if (static_cast<unsigned char>(c) >= 0x80 && !continues_character(c) && !after_hash) {
            return at;
        }
        if (!continues_character(c)) ++at.column;
    }
    return std::nullopt;
}

}  // namespace zor
