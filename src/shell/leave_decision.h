#pragma once
// Whether the user may leave the program now. One decision for every way
// out that can lose work: Quit in the main menu, Ctrl-C anywhere, and q or
// ESC on the size request. Leaving loses work when ZOR.EXE does not hold
// the saved rules yet or a form on the screen has edits; then the user is
// asked first, and only yes (or asking to leave again) leaves.

#include <cstdint>
#include <optional>

#include "screen/keys.h"

namespace zor {

enum class leave_input : std::uint8_t {
    leave,   // Quit, Ctrl-C, q on the size request
    escape,  // ESC: leaves as q does, but takes back an open question
    yes,
    no,
};

struct leave_step {
    bool leave = false;   // the program ends now
    bool asking = false;  // the question is (still) open
    bool operator==(const leave_step&) const = default;
};

leave_step decide_leaving(leave_input input, bool question_open, bool unsaved);

// A key typed at the size request: q, Ctrl-C, ESC, y and n; any other key
// is thrown away (nullopt).
std::optional<leave_input> size_request_input(const screen::key_event& key);

// The answer to the Quit question (read_choice_key's "YN" or ESC).
leave_input quit_answer(char32_t choice);

}  // namespace zor
