#pragma once
// The one-row help line at the bottom of the screen: the highlighted menu
// item's description, a field's help text, a form's question.

#include <string_view>

#include "screen/window.h"

namespace zor::screen {

inline constexpr int description_row = 24;

class description_line {
public:
    description_line();
    // Replaces the line's text; an empty text blanks it.
    void show_text(std::string_view text);

private:
    window window_;
};

}  // namespace zor::screen
