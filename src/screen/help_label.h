#pragma once
// "F1 Help": on every screen, at the right end of the row above the
// description line, clear of the texts a screen has always shown there.

#include <string_view>

#include "screen/terminal.h"
#include "screen/window.h"

namespace zor::screen {

inline constexpr std::string_view help_label_text = "F1 Help";
// One blank column stays at the right edge.
inline constexpr int help_label_col = screen_cols - 1 - static_cast<int>(help_label_text.size());

// The label on its own, for a screen without status rows (the main menu);
// it follows the bottom of the screen when the screen changes size.
class help_label {
public:
    help_label();
    help_label(const help_label&) = delete;
    help_label& operator=(const help_label&) = delete;

private:
    void draw();

    window window_;
    screen_change_hook hook_;
};

}  // namespace zor::screen
