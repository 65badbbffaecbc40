#include "rules/toml_text_guard.h"

namespace zor {
namespace {

enum class text_state { bare, comment, basic, literal, multi_basic, multi_literal };

bool is_non_ascii(char c) { return static_cast<unsigned char>(c) >= 0x80; }
// The bytes that continue a UTF-8 character take no column of their own.
bool continues_character(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Only these two escapes need skipping: an escaped quote would otherwise
// end the string, and the second backslash of "\\\\" escape the quote
// after it. Every other character after a backslash is looked at as usual.
bool escapes_quote_or_backslash(std::string_view rest) {
    return rest.size() > 1 && rest[0] == '\\' && (rest[1] == '"' || rest[1] == '\\');
}

}  // namespace

std::optional<text_position> find_misplaced_non_ascii(std::string_view text) {
    text_state state = text_state::bare;
    text_position at;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::string_view rest = text.substr(i);
        if (is_non_ascii(c) && !continues_character(c) && state != text_state::comment) {
            return at;
        }
        switch (state) {
            case text_state::bare:
                if (c == '#') {
                    state = text_state::comment;
                } else if (rest.starts_with("\"\"\"")) {
                    state = text_state::multi_basic;
                    i += 2;
                    at.column += 2;
                } else if (rest.starts_with("'''")) {
                    state = text_state::multi_literal;
                    i += 2;
                    at.column += 2;
                } else if (c == '"') {
                    state = text_state::basic;
                } else if (c == '\'') {
                    state = text_state::literal;
                }
                break;
            case text_state::comment:
                if (c == '\n') state = text_state::bare;
                break;
            case text_state::basic:
                if (escapes_quote_or_backslash(rest)) {
                    ++i;  // the escaped character cannot end the string
                    ++at.column;
                } else if (c == '"' || c == '\n') {
                    state = text_state::bare;
                }
                break;
            case text_state::literal:
                if (c == '\'' || c == '\n') state = text_state::bare;
                break;
            case text_state::multi_basic:
                if (escapes_quote_or_backslash(rest)) {
                    ++i;
                    ++at.column;
                } else if (rest.starts_with("\"\"\"")) {
                    state = text_state::bare;
                    i += 2;
                    at.column += 2;
                }
                break;
            case text_state::multi_literal:
                if (rest.starts_with("'''")) {
                    state = text_state::bare;
                    i += 2;
                    at.column += 2;
                }
                break;
        }
        if (c == '\n') {
            ++at.line;
            at.column = 1;
        } else if (!continues_character(c)) {
            ++at.column;
        }
    }
    return std::nullopt;
}

}  // namespace zor
