#include "screen/colors.h"

#include <curses.h>

#include <array>
#include <cstdlib>

#include "screen/colour_numbers.h"

namespace zor::screen {
namespace {

using tc = text_colour;

struct role_colours {
    colour_pair colour;
    colour_pair mono;
    bool mono_underline = false;  // without colour, underlined as well
};

// Indexed by color_role.
constexpr std::array<role_colours, color_role_count> role_table{{
    /* screen */ {{tc::light_grey, tc::black}, {tc::light_grey, tc::black}},
    /* title_box */ {{tc::cyan, tc::black}, {tc::light_grey, tc::black}},
    /* title_text */ {{tc::light_green, tc::black}, {tc::bright_white, tc::black}},
    /* title_credit */ {{tc::green, tc::black}, {tc::light_grey, tc::black}},
    /* description_line */ {{tc::bright_white, tc::blue}, {tc::black, tc::light_grey}},
    /* menu */ {{tc::black, tc::cyan}, {tc::black, tc::light_grey}},
    /* menu_highlight */ {{tc::bright_white, tc::blue}, {tc::bright_white, tc::black}},
    /* message_box */ {{tc::red, tc::light_grey}, {tc::black, tc::light_grey}},
    /* question_box */ {{tc::black, tc::cyan}, {tc::black, tc::light_grey}},
    /* editor_form */ {{tc::cyan, tc::black}, {tc::light_grey, tc::black}},
    /* editor_field */ {{tc::yellow, tc::black}, {tc::bright_white, tc::black}},
    /* editor_field_current */ {{tc::bright_white, tc::blue}, {tc::black, tc::light_grey}},
    /* display_only_field */ {{tc::cyan, tc::black}, {tc::light_grey, tc::black}},
    /* status_window */ {{tc::black, tc::light_grey}, {tc::black, tc::light_grey}},
    /* choice_list */ {{tc::black, tc::cyan}, {tc::black, tc::light_grey}},
    /* choice_list_highlight */ {{tc::bright_white, tc::blue}, {tc::bright_white, tc::black}},
    /* editor_field_changed */
    {{tc::light_magenta, tc::black}, {tc::bright_white, tc::black}, true},
}};

bool is_bright(text_colour c) { return static_cast<int>(c) >= 8; }

// Without colour, a light fill becomes reverse video and a bright text bold.
attr_t monochrome_attributes(colour_pair pair) {
    attr_t attrs = A_NORMAL;
    if (pair.fill == tc::light_grey || pair.fill == tc::bright_white) attrs |= A_REVERSE;
    if (is_bright(pair.text)) attrs |= A_BOLD;
    return attrs;
}

struct role_state {
    bool mono = true;
    std::array<attr_t, color_role_count> attrs{};
};
role_state state;

}  // namespace

bool colour_refused_by_environment() {
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && value[0] != '\0';
}

// use_colour: start_color has run and there are pairs enough.
void init_color_roles(bool use_colour) {
    state.mono = !use_colour;
    if (state.mono) {
        for (std::size_t i = 0; i < role_table.size(); ++i) {
            state.attrs[i] = monochrome_attributes(role_table[i].mono);
            if (role_table[i].mono_underline) state.attrs[i] |= A_UNDERLINE;
        }
        return;
    }
    // The palette decides what a colour number means: on a direct-colour
    // terminal 8 to 15 are near-black values, not the bright colours.
    const colour_palette palette = palette_of(COLORS, tigetflag("RGB") > 0);
    for (std::size_t i = 0; i < role_table.size(); ++i) {
        const terminal_colours colours = terminal_colours_of(role_table[i].colour, palette);
        const auto number = static_cast<int>(i + 1);
        init_extended_pair(number, colours.text, colours.fill);
        attr_t attrs = COLOR_PAIR(number);
        if (colours.bold) attrs |= A_BOLD;
        state.attrs[i] = attrs;
    }
}

bool monochrome() { return state.mono; }

unsigned long attributes_of(color_role role) {
    return state.attrs.at(static_cast<std::size_t>(role));
}

}  // namespace zor::screen
