/*
 * Shows text rows in a window that exists from open to close; opening again replaces it.
 */
#include "screen/terminal_text_box.h"

namespace zor::screen {

void terminal_text_box::open_text_box(const screen_box& box) {
    box_.emplace(
        window_frame{box, border_kind::double_line, color_role::question_box, window_layer::panel});
}

void terminal_text_box::put_text_box_row(std::size_t row, std::string_view text) {
    // Without an open box the text is dropped.
    if (box_) box_->put_text(static_cast<int>(row), 0, text);
}

void terminal_text_box::close_text_box() { box_.reset(); }

}  // namespace zor::screen
