#include <array>

#include "screen/role_looks.h"
#include "screen/terminal_curses.h"

namespace zor::screen {
namespace {

std::array<attr_t, color_role_count> role_attributes{};

}  // namespace

void init_color_roles(bool use_colour) {
    // The palette decides what a colour number means: on a direct-colour
    // terminal 8 to 15 are near-black values, not the bright colours.
    choose_role_looks(use_colour, palette_of(COLORS, tigetflag("RGB") > 0));
    for (std::size_t i = 0; i < role_attributes.size(); ++i) {
        const cell_look look = look_of(static_cast<color_role>(i));
        attr_t attrs = A_NORMAL;
        if (use_colour) {
            const auto number = static_cast<int>(i + 1);
            init_extended_pair(number, look.text, look.fill);
            attrs |= COLOR_PAIR(number);
        }
        if (look.bold) attrs |= A_BOLD;
        if (look.reverse) attrs |= A_REVERSE;
        if (look.underline) attrs |= A_UNDERLINE;
        role_attributes[i] = attrs;
    }
}

unsigned long attributes_of(color_role role) {
    return role_attributes.at(static_cast<std::size_t>(role));
}

}  // namespace zor::screen
