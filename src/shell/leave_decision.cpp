/*
 * Turns keys and answers into a leave_input and decides from it whether to leave, ask or stay;
 * nothing is stored here, so callers carry the open question between calls.
 */
#include "shell/leave_decision.h"

#include "base/ascii_case.h"
#include "screen/message_boxes.h"

namespace zor {

leave_step decide_leaving(leave_input input, bool question_open, bool unsaved) {
    switch (input) {
        case leave_input::leave:
            // Asked already: asking again means it.
            if (question_open || !unsaved) return {true, false};
            return {false, true};
        case leave_input::escape:
            if (question_open) return {false, false};
            if (!unsaved) return {true, false};
            return {false, true};
        case leave_input::yes:
            // Yes counts only while the question is open: a stray y at the size request gives
            // {false, false}, and the program stays.
            return {question_open, false};
        case leave_input::no:
            return {false, false};
    }
    return {false, question_open};
}

std::optional<leave_input> size_request_input(const screen::key_event& key) {
    using screen::key_code;
    if (key.code == key_code::interrupt) return leave_input::leave;
    if (key.code == key_code::escape) return leave_input::escape;
    if (key.code != key_code::character) return std::nullopt;
    switch (to_lower_ascii(key.ch)) {
        case U'q':
            return leave_input::leave;
        case U'y':
            return leave_input::yes;
        case U'n':
            return leave_input::no;
        default:
            return std::nullopt;
    }
}

leave_input quit_answer(char32_t choice) {
    // Any choice other than Y or ESC counts as no, which keeps the program running.
    if (choice == U'Y') return leave_input::yes;
    if (choice == screen::escape_choice) return leave_input::escape;
    return leave_input::no;
}

}  // namespace zor
