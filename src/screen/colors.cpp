#include "screen/colors.h"

#include <curses.h>

#include <array>
#include <cstdlib>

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

// Text-mode colour order (blue before red) to curses colour numbers.
short curses_colour(text_colour c, bool bright_available) {
    static constexpr std::array<short, 8> base{COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                               COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                               COLOR_YELLOW, COLOR_WHITE};
    const int index = static_cast<int>(c);
    const short colour = base[static_cast<std::size_t>(index % 8)];
    return bright_available && index >= 8 ? static_cast<short>(colour + 8) : colour;
}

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
    // Sixteen colours give bright text and fills directly; with eight,
    // bright text is drawn bold and a bright fill falls back to its base.
    const bool bright_available = COLORS >= 16;
    for (std::size_t i = 0; i < role_table.size(); ++i) {
        const colour_pair pair = role_table[i].colour;
        const auto number = static_cast<short>(i + 1);
        init_pair(number, curses_colour(pair.text, bright_available),
                  curses_colour(pair.fill, bright_available));
        attr_t attrs = COLOR_PAIR(number);
        if (!bright_available && is_bright(pair.text)) attrs |= A_BOLD;
        state.attrs[i] = attrs;
    }
}

bool monochrome() { return state.mono; }

unsigned long attributes_of(color_role role) {
    return state.attrs.at(static_cast<std::size_t>(role));
}

}  // namespace zor::screen
