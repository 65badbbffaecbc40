/*
 * Turns a key into the character it answers with, then tests that against the characters a
 * question takes.
 */
#include "screen/question_keys.h"

#include "base/ascii_case.h"

namespace zor::screen {

std::optional<char32_t> choice_of(const key_event& key) {
    switch (key.code) {
        case key_code::character:
            return to_upper_ascii(key.ch);
        case key_code::escape:
            return escape_choice;
        case key_code::enter:
            return U'\r';
        case key_code::tab:
            return U'\t';
        case key_code::backspace:
            return U'\b';
        case key_code::resize:
        case key_code::click:
        case key_code::wheel_up:
        case key_code::wheel_down:
            return std::nullopt;  // the mouse answers no question
        default:
            // A value, unlike nullopt: when allowed is empty, F2 answers with 0.
            return U'\0';
    }
}

// Letters arrive in upper case, so allowed must hold capitals. Without the 0x80 bound the cast
// could cut U+0159 down to 0x59, a Y.
bool answers(char32_t choice, std::string_view allowed) {
    if (allowed.empty() || choice == escape_choice) return true;
    // Only what is typed counts: a function key (0) never matches.
    return choice != U'\0' && choice < 0x80 &&
           allowed.find(static_cast<char>(choice)) != std::string_view::npos;
}

}  // namespace zor::screen
