#pragma once
// Everything a form is made of: its window, fixed texts, fields, the
// optional scrolling record list and the options of how it ends.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "screen/form_cursor.h"
#include "screen/form_field.h"
#include "screen/screen_geometry.h"

namespace zor::screen {

enum class frame_border : std::uint8_t { single_line, double_line };

// The form's window in screen positions; it has a border, so its interior
// starts one row and one column in. The title sits centred in the top border.
struct form_frame : screen_box {
    std::string title;
    frame_border border = frame_border::single_line;

    std::size_t interior_row() const { return static_cast<std::size_t>(row) + 1; }
    std::size_t interior_col() const { return static_cast<std::size_t>(col) + 1; }
    std::size_t interior_height() const { return static_cast<std::size_t>(height) - 2; }
    std::size_t interior_width() const { return static_cast<std::size_t>(width) - 2; }
    // First column of the title, screen-relative.
    std::size_t title_col() const {
        const std::size_t across = static_cast<std::size_t>(width);
        return static_cast<std::size_t>(col) +
               (across > title.size() ? (across - title.size()) / 2 : 0);
    }
};

// A text placed at an interior row and column, in the form's colours.
struct fixed_text {
    std::size_t row = 0;
    std::size_t col = 0;
    std::string text;
};

// A scrolling list of records: every field of the form appears once per
// record, on that record's row. Records 0 .. visible_rows-1 are shown first.
struct form_record_list {
    std::size_t row = 1;  // interior row of the first visible record
    std::size_t col = 0;  // interior column that field columns count from
    std::size_t visible_rows = 19;
    std::size_t record_count = 0;
};

struct form_options {
    bool ask_on_exit = true;  // F10 asks "Do you want to exit this form [y/n] ?"
    bool ask_on_quit = true;  // ESC asks "Do you want to quit this form [y/n] ?"
    // Enter in the last field ends the form as F10 does; otherwise it wraps
    // to the first field like Tab.
    bool enter_on_last_field_accepts = false;
};

// How a form laid out for the standard 80x25 screen follows a screen with
// more or fewer rows.
enum class screen_fit : std::uint8_t {
    stays,         // keeps its place and size
    fills_height,  // its window, and its record list, gain or lose the rows the screen does
    middle,        // moves down with the middle of a taller screen
};

struct form_layout {
    form_frame frame{{0, 0, 22, 80}, {}, frame_border::single_line};
    screen_fit fit = screen_fit::stays;
    // One line on what the form is for, at the top of its help box.
    std::string purpose;
    std::vector<fixed_text> texts;
    std::optional<form_record_list> records;  // none: a plain form, fields at their own rows
    std::vector<form_field> fields;
    form_options options;
    // Where the cursor starts; none (or a field it may not enter): the first
    // field it may enter, of record 0.
    std::optional<field_position> start;
    // The screen the choice lists must fit in; its last row is the
    // description line, which they never cover.
    std::size_t screen_rows = 25;
    std::size_t screen_cols = 80;
};

// The layout on the given screen: frame and record list as `fit` says,
// and the screen's size for the choice lists.
form_layout fit_form_layout(form_layout layout, const screen_geometry& screen);

// Throws std::invalid_argument when a field or text lies outside the
// window's interior, a picture holds anything but 'X' and 'U', a numeric
// picture is wider than a 16-bit number can fill, or a field has no way
// to read its value, or a field's choice_values do not match its choices
// one to one.
void validate_form_layout(const form_layout& layout);

}  // namespace zor::screen
