#pragma once
// Named colour roles: every colour on the screen is asked for by its role,
// never by a number. Each role has a form for colour terminals and one for
// terminals without colour (or when the user set NO_COLOR), both written
// as a pair of the 16 text-mode colours, text first and fill second.

#include <cstdint>

namespace zor::screen {

// The 16 text-mode colours, in their classic order.
enum class text_colour : std::uint8_t {
    black,
    blue,
    green,
    cyan,
    red,
    magenta,
    brown,
    light_grey,
    dark_grey,
    light_blue,
    light_green,
    light_cyan,
    light_red,
    light_magenta,
    yellow,
    bright_white,
};

struct colour_pair {
    text_colour text = text_colour::light_grey;
    text_colour fill = text_colour::black;
    bool operator==(const colour_pair&) const = default;
};

enum class color_role : std::uint8_t {
    screen,                // the bare screen behind every window
    title_box,             // title box border and fill
    title_text,            // program name and version
    title_credit,          // credit and thanks lines
    description_line,      // the one-row help line at the bottom
    menu,                  // menu border, fill and items
    menu_highlight,        // the highlighted menu item
    message_box,           // error messages waiting for ESC or Enter
    question_box,          // questions and the progress box
    editor_form,           // editor form border, title, header and rows
    editor_field,          // an editable field
    editor_field_current,  // the field under the cursor
    display_only_field,    // fields the cursor skips
    status_window,         // the editors' two hint lines
    choice_list,           // a pop-up choice list
    choice_list_highlight,
    editor_field_changed,  // a field whose value differs from the file's
};
inline constexpr int color_role_count = static_cast<int>(color_role::editor_field_changed) + 1;

// True when the roles are drawn in their monochrome form (after the
// terminal has started).
bool monochrome();

// Whether the user asked for no colour: NO_COLOR set and not empty.
bool colour_refused_by_environment();

}  // namespace zor::screen
