#pragma once
// The screen read back as text, for tests that draw without a terminal
// (terminal_kind::headless) and check what a person would see.

#include <string>
#include <vector>

#include "screen/colors.h"
#include "screen/role_looks.h"

namespace zor::screen {

// Every row of the program's screen (80 columns) as it stands with all windows composed,
// as UTF-8 text (box-drawing characters included), trailing blanks kept.
std::vector<std::string> read_screen_text();

// Whether the cell at a screen row and column is drawn in a role's colours.
bool cell_has_role(int row, int col, color_role role);

// A cell as the terminal shows it.
struct shown_cell {
    std::u32string text;  // the character, with any combining ones
    cell_look look;
    bool operator==(const shown_cell&) const = default;
};
// The cell at a screen row and column of the composed screen.
shown_cell read_screen_cell(int row, int col);

// The bytes a terminal drawn as VT sequences for tests (terminal_kind::cells)
// has written since the last call.
std::string take_terminal_bytes();

}  // namespace zor::screen
