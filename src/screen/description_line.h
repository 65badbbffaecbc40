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
    description_line();
    description_line(const description_line&) = delete;
    description_line& operator=(const description_line&) = delete;

    // Replaces the line's text; an empty text blanks it.
    void show_text(std::string_view text);
    // The screen row it stands on.
    int row() const { return window_.frame().row; }

private:
    void redraw();

    window window_;
    std::string text_;
    screen_change_hook hook_{[this] { redraw(); }};
};

}  // namespace zor::screen
