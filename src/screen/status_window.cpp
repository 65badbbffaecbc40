/*
 * Draws two centred hint lines in a borderless window on the status rows, draws them again when
 * the screen changes, and ties the window's life to a form through a pair of hooks.
 */
#include "screen/status_window.h"

#include <memory>
#include <optional>
#include <utility>

#include "screen/form_messages.h"
#include "screen/help_label.h"

namespace zor::screen {

namespace {

window_frame status_frame() {
    return {current_screen().first_status_row(),
            0,
            2,
            screen_cols,
            border_kind::none,
            color_role::status_window,
            window_layer::panel};
}

}  // namespace

status_window::status_window(std::string_view save_hint)
    : window_(status_frame()), save_hint_(save_hint), hook_([this] {
          // The status rows follow the last row: 25 rows put the window at row 22, 30 rows at row
          // 27.
          window_.place(status_frame());
          draw();
      }) {
    draw();
}

void status_window::draw() {
    window_.put_centred(0, save_hint_);
    window_.put_centred(1, status_ignore_hint);
    window_.put_text(1, help_label_col, help_label_text);
}

form_hooks status_window_hooks(std::string save_hint) {
    // Both hooks share this slot, which is empty until the form starts.
    auto shown = std::make_shared<std::optional<status_window>>();
    return {
        [shown, save_hint = std::move(save_hint)] {
            shown->emplace(save_hint);
            return true;
        },
        [shown] { shown->reset(); },
    };
}

}  // namespace zor::screen
