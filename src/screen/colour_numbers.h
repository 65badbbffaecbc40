#pragma once
// The numbers a terminal takes for the 16 text-mode colours. What a number
// means depends on the terminal: with 8 colours only 0 to 7 exist (a bright
// text is drawn bold); with 16 to 256, 8 to 15 are the bright ones; on a
// direct-colour terminal (xterm-direct and kin) 0 to 7 are still the
// terminal's own colours but every larger number is a 24-bit value, so 8 to
// 15 there are near-black and the bright ones must be given as values.

#include "screen/colors.h"

namespace zor::screen {

enum class colour_palette : std::uint8_t { eight, sixteen, direct };

// The kind of palette a terminal with this many colours has; rgb: its
// description says so (the RGB flag).
colour_palette palette_of(int colours, bool rgb);

struct terminal_colours {
    int text = 7;
    int fill = 0;
    bool bold = false;  // the text's brightness, where the palette lacks it
    bool operator==(const terminal_colours&) const = default;
};

// The terminal's numbers for a pair of text-mode colours.
terminal_colours terminal_colours_of(colour_pair pair, colour_palette palette);

}  // namespace zor::screen
