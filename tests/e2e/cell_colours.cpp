/*
 * Turns a captured screen, text mixed with escape sequences, into a list of cells with the RGB
 * colours they appear in. shown_cells walks the bytes once, carrying a single pen: apply_sgr
 * changes the pen, and shown resolves it to RGB only when a character is reached, so the order in
 * which bold, reverse and colour codes arrived does not matter. The distance functions stand apart
 * from that walk and compare finished RGB values, using the same sixteen-colour table.
 */
#include "e2e/cell_colours.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <sstream>

namespace zor::e2e {
namespace {

constexpr std::array<rgb, 16> xterm_sixteen{{
    {0, 0, 0},
    {205, 0, 0},
    {0, 205, 0},
    {205, 205, 0},
    {0, 0, 238},
    {205, 0, 205},
    {0, 205, 205},
    {229, 229, 229},
    {127, 127, 127},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {92, 92, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

// Expects 0 to 255. From 16 the index is a 6x6x6 cube with red changing slowest: 208 gives 192, so
// levels 5, 2, 0 and the colour 255, 135, 0. The last 24 are greys from 8 to 238.
rgb of_256(int index) {
    if (index < 16) return xterm_sixteen[static_cast<std::size_t>(index)];
    if (index >= 232) {
        const int grey = 8 + 10 * (index - 232);
        return {grey, grey, grey};
    }
    const int cube = index - 16;
    const auto level = [](int v) { return v == 0 ? 0 : 55 + 40 * v; };
    return {level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}

// A colour as the terminal was told it: its default, an index, or a value.
struct told_colour {
    enum class kind : std::uint8_t { standard, index, value } how = kind::standard;
    int index = 0;
    rgb value;
};

struct pen {
    told_colour text;
    told_colour fill;
    bool bold = false;
    bool reverse = false;
};

// Takes the text between "ESC[" and "m" and applies its codes from left to right; an empty part
// between semicolons counts as 0, a reset.
void apply_sgr(pen& p, const std::string& parameters) {
    std::vector<int> numbers;
    std::istringstream in(parameters);
    for (std::string part; std::getline(in, part, ';');)
        numbers.push_back(part.empty() ? 0 : std::stoi(part));
    // A bare "ESC[m" yields no parts at all, yet it must reset the pen just as "ESC[0m" does.
    if (numbers.empty()) numbers.push_back(0);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        if (n == 0) {
            p = pen{};
        } else if (n == 1) {
            p.bold = true;
        } else if (n == 22) {
            p.bold = false;
        } else if (n == 7) {
            p.reverse = true;
        } else if (n == 27) {
            p.reverse = false;
        } else if (n == 38 || n == 48) {
            // The operands are skipped with the code, or they would be read as codes themselves:
            // the last 1 of "38;5;1" would turn on bold.
            told_colour& target = n == 38 ? p.text : p.fill;
            if (i + 2 < numbers.size() && numbers[i + 1] == 5) {
                target = {told_colour::kind::index, numbers[i + 2], {}};
                i += 2;
            } else if (i + 4 < numbers.size() && numbers[i + 1] == 2) {
                target = {
                    told_colour::kind::value, 0, {numbers[i + 2], numbers[i + 3], numbers[i + 4]}};
                i += 4;
            }
        } else if (n >= 30 && n <= 37) {
            p.text = {told_colour::kind::index, n - 30, {}};
        } else if (n == 39) {
            p.text = {};
        } else if (n >= 40 && n <= 47) {
            p.fill = {told_colour::kind::index, n - 40, {}};
        } else if (n == 49) {
            p.fill = {};
        } else if (n >= 90 && n <= 97) {
            p.text = {told_colour::kind::index, n - 90 + 8, {}};
        } else if (n >= 100 && n <= 107) {
            p.fill = {told_colour::kind::index, n - 100 + 8, {}};
        }
    }
}

// The standard argument is the palette index, 0 to 7, that stands for the default colour. Bold
// moves only the default and indexes 0 to 7 up by 8, so index 1 becomes 9; higher indexes and
// 24-bit values stay as told.
rgb shown(const told_colour& c, int standard, bool bold) {
    switch (c.how) {
        case told_colour::kind::standard:
            return xterm_sixteen[static_cast<std::size_t>(bold ? standard + 8 : standard)];
        case told_colour::kind::index:
            return of_256(bold && c.index < 8 ? c.index + 8 : c.index);
        case told_colour::kind::value:
            return c.value;
    }
    return {};
}

std::size_t utf8_length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::vector<shown_cell> shown_cells(const std::string& coloured_screen) {
    std::vector<shown_cell> cells;
    pen p;
    int row = 0;
    int col = 0;
    for (std::size_t i = 0; i < coloured_screen.size();) {
        const auto byte = static_cast<unsigned char>(coloured_screen[i]);
        if (byte == '\x1b' && i + 1 < coloured_screen.size() && coloured_screen[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < coloured_screen.size() &&
                   !(coloured_screen[end] >= 0x40 && coloured_screen[end] <= 0x7E))
                ++end;
            // Sequences with another final byte are skipped whole and take up no column.
            if (end < coloured_screen.size() && coloured_screen[end] == 'm')
                apply_sgr(p, coloured_screen.substr(i + 2, end - i - 2));
            i = end + 1;
            continue;
        }
        if (byte == '\x1b') {  // a character set switch and the like
            i += 3;
            continue;
        }
        // The pen is kept across the line end, so a colour set on one row still holds on the next.
        if (byte == '\n') {
            ++row;
            col = 0;
            ++i;
            continue;
        }
        const std::size_t length = utf8_length(byte);
        // The mask keeps the payload bits of the lead byte: for E2 94 82 it leaves 2, and the two
        // following bytes add six bits each, giving U+2502.
        char32_t character = length == 1 ? byte : byte & (0x7Fu >> length);
        for (std::size_t k = 1; k < length && i + k < coloured_screen.size(); ++k)
            character =
                (character << 6) | (static_cast<unsigned char>(coloured_screen[i + k]) & 0x3Fu);
        i += length;
        rgb text = shown(p.text, 7, p.bold);
        // Bold never brightens a fill, but the swap comes after it, so reversed bold text has a
        // bright fill.
        rgb fill = shown(p.fill, 0, false);
        if (p.reverse) std::swap(text, fill);
        // Blanks are left out of the list but still advance the column.
        if (character != U' ') cells.push_back({row, col, character, text, fill});
        ++col;
    }
    return cells;
}

double colour_distance(rgb a, rgb b) {
    const auto square = [](int d) { return static_cast<double>(d) * d; };
    return std::sqrt(square(a.red - b.red) + square(a.green - b.green) + square(a.blue - b.blue));
}

// On a tie the lower index wins, as only a strictly smaller distance replaces the best.
int nearest_of_sixteen(rgb colour) {
    int best = 0;
    for (int i = 1; i < 16; ++i)
        if (colour_distance(colour, xterm_sixteen[static_cast<std::size_t>(i)]) <
            colour_distance(colour, xterm_sixteen[static_cast<std::size_t>(best)]))
            best = i;
    return best;
}

}  // namespace zor::e2e
