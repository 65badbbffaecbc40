#pragma once
// The colours a terminal shows each cell in, read from the escape sequences
// of tmux_session::screen_with_colours(): SGR codes for 8, 16, 256 and
// 24-bit colours, bold and reverse video, as xterm draws them (bold makes
// a base text colour bright; the default text is light grey on black).

#include <cstdint>
#include <string>
#include <vector>

namespace zor::e2e {

struct rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const rgb&) const = default;
};

struct shown_cell {
    int row = 0;
    int col = 0;
    char32_t character = U' ';
    rgb text;
    rgb fill;
};

// Every cell with a character other than a blank.
std::vector<shown_cell> shown_cells(const std::string& coloured_screen);

// How far apart two colours look (0 for the same, about 441 for black and
// white); under 100 text is hard or impossible to read.
double colour_distance(rgb a, rgb b);

// The nearest of xterm's 16 colours (0 to 15, in the terminal's order):
// the meaning of a colour, whatever palette gave it.
int nearest_of_sixteen(rgb colour);

}  // namespace zor::e2e
