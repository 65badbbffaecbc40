#pragma once
// How a key answers a question, whether it is asked in a box
// (ask_question, message_boxes.h) or on a form's description line
// (question_overlay, form_overlay.h): the one reading of the answer both use.

#include <optional>
#include <string_view>

#include "screen/keys.h"

namespace zor::screen {

// What choice_of gives for ESC.
inline constexpr char32_t escape_choice = 27;
// The answers of a yes/no question, as choice_of gives them.
inline constexpr char32_t yes_choice = U'Y';
inline constexpr char32_t no_choice = U'N';
inline constexpr std::string_view yes_no_keys = "YN";

// The character a key gives to a question: letters in upper case, ESC as
// escape_choice, Enter, Tab and Backspace as their control codes, other
// function keys as 0. The mouse and a resize are no key: nullopt.
std::optional<char32_t> choice_of(const key_event& key);

// Whether a key's choice answers a question that takes the characters in
// allowed (every key when allowed is empty); ESC always does.
bool answers(char32_t choice, std::string_view allowed);

}  // namespace zor::screen
