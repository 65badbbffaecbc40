#include "screen/description_line.h"

namespace zor::screen {

namespace {

window_frame line_frame() {
    return {current_screen().description_row(), 0, 1, screen_cols, border_kind::none,
            color_role::description_line};
}

}  // namespace

description_line::description_line() : window_(line_frame()) {}

void description_line::show_text(std::string_view text) {
    text_ = text;
    window_.clear();
    window_.put_text(0, 0, text);
}

void description_line::redraw() {
    window_.place(line_frame());
    window_.put_text(0, 0, text_);
}

}  // namespace zor::screen
