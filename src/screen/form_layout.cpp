/*
 * Moves or resizes a form for the actual screen, and checks that a layout is consistent. Fitting
 * works on its own copy of the layout and stores the screen's size in it; validation measures the
 * window against that stored size. A check made before fitting therefore says nothing about the
 * fitted window. Validation stops at the first rule broken, and its later checks rely on the
 * earlier ones having passed.
 */
#include "screen/form_layout.h"

#include <stdexcept>

namespace zor::screen {

namespace {

// 9999 is the widest number that always fits in 16 bits.
constexpr std::size_t widest_number_picture = 4;

void require(bool ok, const std::string& what) {
    if (!ok) throw std::invalid_argument("form layout: " + what);
}

void validate_field(const form_layout& layout, const form_field& field, std::size_t index) {
    const std::string name = "field " + std::to_string(index);
    require(!field.picture.empty(), name + " has an empty picture");
    for (char c : field.picture)
        require(c == 'X' || c == 'U', name + " has a picture character other than X and U");
    if (const auto* number = std::get_if<number_binding>(&field.binding)) {
        // Only X and U have got this far, so a picture without X consists of U alone.
        require(field.picture.find('X') == std::string::npos,
                name + " is numeric but takes letters");
        require(field.width() <= widest_number_picture, name + " is wider than a 16-bit number");
        require(static_cast<bool>(number->get), name + " cannot read its value");
        // A setter is required only where the user can edit; a display-only field needs just its
        // getter.
        require(field.display_only || static_cast<bool>(number->set),
                name + " cannot write its value");
    } else {
        const auto& text = std::get<text_binding>(field.binding);
        require(static_cast<bool>(text.get), name + " cannot read its value");
        require(field.display_only || static_cast<bool>(text.set),
                name + " cannot write its value");
    }
    require(field.choice_values.empty() || field.choice_values.size() == field.choices.size(),
            name + " has not one value per choice");
    const form_frame& frame = layout.frame;
    std::size_t col = field.col;
    // In a record list the field's column counts from the list's own column, and its row is not
    // tested because the record decides it. With the list at column 2 in an interior 78 wide, a
    // field of width 6 may start at column 70 but not at 71.
    if (layout.records) {
        col += layout.records->col;
    } else {
        require(field.row < frame.interior_height(), name + " lies below the window");
    }
    require(col + field.width() <= frame.interior_width(),
            name + " runs past the window's right edge");
}

}  // namespace

form_layout fit_form_layout(form_layout layout, const screen_geometry& screen) {
    // The sum is made in signed arithmetic because a shorter screen gives a negative number of
    // extra rows: 19 visible rows and -3 extra give 16.
    const auto grown = [&screen](std::size_t size) {
        return static_cast<std::size_t>(static_cast<int>(size) + screen.extra_rows());
    };
    switch (layout.fit) {
        case screen_fit::stays:
            break;
        case screen_fit::fills_height:
            layout.frame.height += screen.extra_rows();
            // The list changes by the same number of rows as its window, so the rows around it in
            // the window keep their number.
            if (layout.records) layout.records->visible_rows = grown(layout.records->visible_rows);
            break;
        case screen_fit::middle:
            layout.frame.row += screen.middle_shift();
            break;
    }
    layout.screen_rows = static_cast<std::size_t>(screen.rows);
    layout.screen_cols = static_cast<std::size_t>(screen.cols);
    return layout;
}

void validate_form_layout(const form_layout& layout) {
    const form_frame& frame = layout.frame;
    // This has to come first: the interior sizes subtract 2 as unsigned numbers, so a smaller
    // window would wrap to a huge interior and let the later checks pass. A size of 3 leaves an
    // interior of 1.
    require(frame.height >= 3 && frame.width >= 3, "window too small for its border");
    // The strict comparison keeps the last screen row free: on 25 rows a window at row 0 may be 24
    // high, not 25. Columns have no such reserve, so the width may reach the edge.
    require(static_cast<std::size_t>(frame.row + frame.height) < layout.screen_rows,
            "window covers the description line");
    require(static_cast<std::size_t>(frame.col + frame.width) <= layout.screen_cols,
            "window wider than the screen");
    for (const fixed_text& text : layout.texts) {
        require(text.row < frame.interior_height() &&
                    text.col + text.text.size() <= frame.interior_width(),
                "fixed text \"" + text.text + "\" lies outside the window");
    }
    if (layout.records) {
        const form_record_list& list = *layout.records;
        require(list.visible_rows >= 1, "record list shows no rows");
        require(list.row + list.visible_rows <= frame.interior_height(),
                "record list runs below the window");
    }
    for (std::size_t i = 0; i < layout.fields.size(); ++i)
        validate_field(layout, layout.fields[i], i);
}

}  // namespace zor::screen
