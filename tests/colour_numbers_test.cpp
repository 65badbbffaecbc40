// The terminal's numbers for the text-mode colours, for each kind of
// palette: bright stays bright (or bold) and never becomes a near-black
// 24-bit value.

#include "screen/colour_numbers.h"

#include <gtest/gtest.h>

namespace zor::screen {
namespace {

using tc = text_colour;

TEST(PaletteOf, TellsTheKindFromTheCountAndTheRgbFlag) {
    struct palette_case {
        int colours;
        bool rgb;
        colour_palette palette;
    };
    const palette_case cases[] = {
        {8, false, colour_palette::eight},          {16, false, colour_palette::sixteen},
        {88, false, colour_palette::sixteen},       {256, false, colour_palette::sixteen},
        {0x1000000, false, colour_palette::direct}, {256, true, colour_palette::direct},
        {0x7FFF, false, colour_palette::direct},
    };
    for (const palette_case& c : cases)
        EXPECT_EQ(palette_of(c.colours, c.rgb), c.palette) << c.colours << " rgb " << c.rgb;
}

TEST(TerminalColoursOf, GivesEachPaletteItsOwnNumbers) {
    struct colour_case {
        colour_pair pair;
        colour_palette palette;
        terminal_colours wanted;
    };
    const colour_case cases[] = {
        // Base colours are the terminal's own 0 to 7 everywhere, in its order.
        {{tc::cyan, tc::black}, colour_palette::eight, {6, 0, false}},
        {{tc::cyan, tc::black}, colour_palette::direct, {6, 0, false}},
        {{tc::red, tc::light_grey}, colour_palette::sixteen, {1, 7, false}},
        {{tc::brown, tc::blue}, colour_palette::direct, {3, 4, false}},
        // Bright text: bold with 8 colours, 8 to 15 with 16 or more, a value
        // on a direct-colour terminal.
        {{tc::yellow, tc::black}, colour_palette::eight, {3, 0, true}},
        {{tc::yellow, tc::black}, colour_palette::sixteen, {11, 0, false}},
        {{tc::yellow, tc::black}, colour_palette::direct, {0xFFFF55, 0, false}},
        {{tc::bright_white, tc::blue}, colour_palette::eight, {7, 4, true}},
        {{tc::bright_white, tc::blue}, colour_palette::direct, {0xFFFFFF, 4, false}},
        {{tc::light_magenta, tc::black}, colour_palette::sixteen, {13, 0, false}},
        {{tc::light_magenta, tc::black}, colour_palette::direct, {0xFF55FF, 0, false}},
        {{tc::light_blue, tc::black}, colour_palette::direct, {0x5555FF, 0, false}},
        {{tc::dark_grey, tc::black}, colour_palette::direct, {0x555555, 0, false}},
        // A bright fill has no bold to borrow: its base colour with 8.
        {{tc::black, tc::light_cyan}, colour_palette::eight, {0, 6, false}},
        {{tc::black, tc::light_cyan}, colour_palette::sixteen, {0, 14, false}},
        {{tc::black, tc::light_cyan}, colour_palette::direct, {0, 0x55FFFF, false}},
    };
    for (const colour_case& c : cases) {
        const terminal_colours got = terminal_colours_of(c.pair, c.palette);
        EXPECT_EQ(got, c.wanted) << "text " << int(c.pair.text) << " fill " << int(c.pair.fill)
                                 << " palette " << int(c.palette) << ": got " << got.text << "/"
                                 << got.fill << " bold " << got.bold;
    }
}

}  // namespace
}  // namespace zor::screen
