#pragma once
// A list of lines to act on, one at a time: it fills the screen above the
// status rows (as an editor's form does), the selected line highlighted,
// and ends with what the user asked of a line (list_keys.h: open it, take
// it back) or with leaving. What a line stands for is the caller's.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "screen/form_choice_list.h"
#include "screen/keys.h"
#include "screen/list_keys.h"

namespace zor::screen {

// What the list ended with: open, remove or leave, and the line selected.
struct line_pick {
    list_action action = list_action::leave;
    std::size_t index = 0;
};

// What a key's action does to the selection: moves it (nothing to return),
// or ends the list with open, remove or leave. Help is the caller's.
std::optional<line_pick> act_on_lines(choice_list_state& state, list_action action);

struct line_list_view {
    std::string title;  // in the top border
    std::vector<std::string> lines;
    std::size_t selected = 0;  // kept within the lines
    std::vector<std::string> help;
};

// The line list's box on the screen: rows 0 to the row above the status
// rows, the whole width, lines inside the border.
screen_box line_list_box();

// Shows the lines and reads keys until Enter, Del or ESC; F1 shows the
// help over it, a resize lays it out again. With no lines, Enter and Del
// are refused.
line_pick pick_from_lines(key_source& keys, const line_list_view& view);

}  // namespace zor::screen
