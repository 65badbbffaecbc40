#pragma once
// The screen read back as text, for tests that draw without a terminal
// (terminal_kind::headless) and check what a person would see.

#include <string>
#include <vector>

#include "screen/colors.h"

namespace zor::screen {

// Every row of the program's screen (80 columns) as it stands with all windows composed,
// as UTF-8 text (box-drawing characters included), trailing blanks kept.
std::vector<std::string> read_screen_text();

// Whether the cell at a screen row and column is drawn in a role's colours.
bool cell_has_role(int row, int col, color_role role);

}  // namespace zor::screen
