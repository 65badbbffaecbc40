/*
 * Keeps the current look of each colour role, for drawing code to ask by role. choose_role_looks
 * works out all the looks from role_table, either as terminal colours for a palette or as reverse,
 * bold and underline, and stores them in one shared state that look_of and monochrome read. Until
 * its first call the looks are default ones and monochrome() is true. The environment's refusal of
 * colour is only reported here; it takes effect through the use_colour argument.
 */
#include "screen/colors.h"

#include <array>
#include <cstdlib>

#include "screen/role_looks.h"

namespace zor::screen {
namespace {

using tc = text_colour;

struct role_colours {
    colour_pair colour;
    // Never shown as colours: only a light fill and a bright text count. Black on light grey
    // therefore means plain reverse video, and bright white on black means bold.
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

// Depends on the numbering of text_colour, where values from 8 up count as bright.
bool is_bright(text_colour c) { return static_cast<int>(c) >= 8; }

// Without colour, a light fill becomes reverse video and a bright text
// bold, in the terminal's own colours.
cell_look monochrome_look(const role_colours& role) {
    cell_look look;
    look.reverse = role.mono.fill == tc::light_grey || role.mono.fill == tc::bright_white;
    look.bold = is_bright(role.mono.text);
    look.underline = role.mono_underline;
    return look;
}

// Reverse and underline keep their defaults, so mono_underline has no effect in colour.
cell_look colour_look(const role_colours& role, colour_palette palette) {
    const terminal_colours colours = terminal_colours_of(role.colour, palette);
    cell_look look;
    look.text = colours.text;
    look.fill = colours.fill;
    look.bold = colours.bold;
    return look;
}

struct role_state {
    bool mono = true;
    std::array<cell_look, color_role_count> looks{};
};
role_state state;

}  // namespace

bool colour_refused_by_environment() {
    // A NO_COLOR that is set but empty does not refuse colour.
    const char* value = std::getenv("NO_COLOR");
    return value != nullptr && value[0] != '\0';
}

// May be called again to switch palette or mode, as every role is worked out anew. Looks already
// handed out are copies and keep their old values, so whatever was drawn with them needs drawing
// again.
void choose_role_looks(bool use_colour, colour_palette palette) {
    state.mono = !use_colour;
    for (std::size_t i = 0; i < role_table.size(); ++i)
        state.looks[i] =
            use_colour ? colour_look(role_table[i], palette) : monochrome_look(role_table[i]);
}

bool monochrome() { return state.mono; }

// A role numbered past the table throws.
cell_look look_of(color_role role) { return state.looks.at(static_cast<std::size_t>(role)); }

}  // namespace zor::screen
