#pragma once
// How each colour role looks on the terminal, worked out once when the
// terminal starts: colour numbers of the terminal's palette, or the
// monochrome form's attributes. Both ways of drawing the screen (curses,
// and the cells sent as VT sequences) draw a role by this one answer, so
// a role looks the same on either.

#include "screen/colors.h"
#include "screen/colour_numbers.h"

namespace zor::screen {

struct cell_look {
    int text = -1;  // the terminal's colour number; -1: the terminal's own colour
    int fill = -1;
    bool bold = false;
    bool reverse = false;
    bool underline = false;
    bool operator==(const cell_look&) const = default;
};

// Chooses colour (in the palette's numbers) or monochrome for every role.
void choose_role_looks(bool use_colour, colour_palette palette);

// A role's look (valid after choose_role_looks).
cell_look look_of(color_role role);

}  // namespace zor::screen
