#pragma once
// The one-row help line at the bottom of the screen: the highlighted menu
// item's description, a field's help text, a form's question. It follows
// the last row when the screen changes size.

#include <string>
#include <string_view>

#include "screen/terminal.h"
#include "screen/window.h"

namespace zor::screen {

class description_line {
public:
    // On the last row, or `rows_above` rows above it; `width` columns from
    // the left, so that a line above the last stops short of "F1 Help".
    explicit description_line(int rows_above = 0, int width = screen_cols);
    description_line(const description_line&) = delete;
    description_line& operator=(const description_line&) = delete;

    // Replaces the line's text; an empty text blanks it.
    void show_text(std::string_view text);
    // The screen row it stands on.
    int row() const { return window_.frame().row; }

private:
    void redraw();

    int rows_above_ = 0;
    int width_ = screen_cols;
    window window_;
    std::string text_;
    screen_change_hook hook_{[this] { redraw(); }};
};

}  // namespace zor::screen
