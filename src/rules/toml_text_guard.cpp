#include "rules/toml_text_guard.h"

namespace zor {
namespace {

enum class text_state { bare, comment, basic, literal, multi_basic, multi_literal };

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool is_non_ascii(char c) { return static_cast<unsigned char>(c) >= 0x80; }
// The bytes that continue a UTF-8 character take no column of their own.
bool continues_character(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::optional<text_position> find_misplaced_non_ascii(std::string_view text) {
    text_state state = text_state::bare;
    text_position at;
    bool after_line_end_backslash = false;  // multi-line basic strings only
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::string_view rest = text.substr(i);
        if (is_non_ascii(c) && !continues_character(c) &&
            (state == text_state::bare || after_line_end_backslash)) {
            return at;
        }
        switch (state) {
            case text_state::bare:
                if (c == '#') state = text_state::comment;
                if (rest.starts_with("\"\"\"")) {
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
                if (c == '\\' && i + 1 < text.size() && text[i + 1] != '\n') {
                    ++i;  // an escaped character, the quote included
                    ++at.column;
                } else if (c == '"' || c == '\n') {
                    state = text_state::bare;
                }
                break;
            case text_state::literal:
                if (c == '\'' || c == '\n') state = text_state::bare;
                break;
            case text_state::multi_basic:
                if (c == '\\') {
                    // A backslash before the end of its line trims what
                    // follows; otherwise it escapes the next character.
                    const std::size_t next = rest.find_first_not_of(" \t\r", 1);
                    if (next != std::string_view::npos && rest[next] == '\n') {
                        after_line_end_backslash = true;
                    } else if (i + 1 < text.size()) {
                        ++i;
                        ++at.column;
                    }
                } else if (!is_blank(c)) {
                    after_line_end_backslash = false;
                    if (rest.starts_with("\"\"\"")) {
                        state = text_state::bare;
                        i += 2;
                        at.column += 2;
                    }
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
