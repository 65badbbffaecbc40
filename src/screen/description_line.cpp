/*
 * Keeps a copy of the text last shown, so that a screen size change can move the window and write
 * it again.
 */
#include "screen/description_line.h"

namespace zor::screen {

namespace {

window_frame line_frame(int rows_above, int width) {
    // The row is asked for on each call, so redraw gets the current one.
    return {current_screen().description_row() - rows_above,
            0,
            1,
            width,
            border_kind::none,
            color_role::description_line};
}

}  // namespace

description_line::description_line(int rows_above, int width)
    : rows_above_(rows_above), width_(width), window_(line_frame(rows_above, width)) {}

void description_line::show_text(std::string_view text) {
    text_ = text;
    // Without this, a shorter text would leave the old one's end showing.
    window_.clear();
    window_.put_text(0, 0, text);
}

void description_line::redraw() {
    window_.place(line_frame(rows_above_, width_));
    window_.put_text(0, 0, text_);
}

}  // namespace zor::screen
