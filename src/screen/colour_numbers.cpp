#include "screen/colour_numbers.h"

#include <array>
#include <cstddef>

namespace zor::screen {
namespace {

// Text-mode order (blue before red) to the terminal's (red before blue).
constexpr std::array<int, 8> terminal_order{0, 4, 2, 6, 1, 5, 3, 7};

// The bright colours as 24-bit values, as the VGA text mode drew them;
// indexed by the text-mode number less 8.
constexpr std::array<int, 8> bright_values{
    0x555555,  // dark grey
    0x5555FF,  // light blue
    0x55FF55,  // light green
    0x55FFFF,  // light cyan
    0xFF5555,  // light red
    0xFF55FF,  // light magenta
    0xFFFF55,  // yellow
    0xFFFFFF,  // bright white
};

struct one_colour {
    int number;
    bool bold;
};

one_colour number_of(text_colour colour, colour_palette palette) {
    const auto index = static_cast<std::size_t>(colour);
    const int base = terminal_order[index % 8];
    if (index < 8) return {base, false};
    switch (palette) {
        case colour_palette::eight:
            return {base, true};
        case colour_palette::sixteen:
            return {base + 8, false};
        case colour_palette::direct:
            return {bright_values[index - 8], false};
    }
    return {base, true};
}

}  // namespace

colour_palette palette_of(int colours, bool rgb) {
    if (rgb || colours > 256) return colour_palette::direct;
    return colours >= 16 ? colour_palette::sixteen : colour_palette::eight;
}

terminal_colours terminal_colours_of(colour_pair pair, colour_palette palette) {
    const one_colour text = number_of(pair.text, palette);
    // Bold brightens the text only: a bright fill falls back to its base.
    const one_colour fill = number_of(pair.fill, palette);
    return {text.number, fill.number, text.bold};
}

}  // namespace zor::screen
