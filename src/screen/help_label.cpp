/*
 * Shows the help label in a one-row window without a border and, when the screen changes size,
 * places the window anew before redrawing the text.
 */
#include "screen/help_label.h"

namespace zor::screen {

namespace {

window_frame label_frame() {
    return {current_screen().help_label_row(),        help_label_col,    1,
            static_cast<int>(help_label_text.size()), border_kind::none, color_role::screen};
}

}  // namespace

help_label::help_label()
    : window_(label_frame()), hook_([this] {
          window_.place(label_frame());
          draw();
      }) {
    draw();
}

void help_label::draw() { window_.put_text(0, 0, help_label_text); }

}  // namespace zor::screen
