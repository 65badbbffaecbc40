#pragma once
// The F2 pop-up while it is open: it draws its rows on the form's surface
// and moves the selection (form_choice_list.h) by the keys it takes. Enter
// is its result (the selected row), ESC closes it; the wheel moves the
// selection three rows and a click does nothing. F1 shows its help box
// over it, which the next key closes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "screen/choice_keys.h"
#include "screen/form_choice_list.h"
#include "screen/form_overlay.h"
#include "screen/form_surface.h"
#include "screen/help_box.h"
#include "screen/keymap.h"
#include "screen/keys.h"

namespace zor::screen {

class choice_list_popup final : public form_overlay {
public:
    // Opens the list of `rows` for a field at screen (field_row, field_col),
    // with the row whose value matches the field's text selected (trailing
    // blanks aside; the first row when none does). A row's value is the
    // same entry of `values`, or the row itself when `values` is empty.
    // Null, with nothing drawn, when the screen has no room for even one row.
    static std::unique_ptr<choice_list_popup> open(
        form_surface& surface, std::span<const std::string> rows,
        std::span<const std::string> values, std::string_view field_text, std::size_t field_row,
        std::size_t field_col, std::size_t screen_height, std::size_t screen_width);

    key_reply handle_key(const key_event& key) override;
    std::size_t selected_index() const { return state_.selected(); }
    void close() override;

private:
    choice_list_popup(form_surface& surface, std::span<const std::string> rows,
                      const screen_box& box, std::size_t selected, std::size_t screen_height,
                      std::size_t screen_width);
    void draw_rows(std::size_t first, std::size_t end);
    key_reply act(choice_action action);
    key_reply find_typed(char32_t ch);
    void show_selection(std::size_t old_selected, std::size_t old_top);
    void place_cursor();

    form_surface* surface_;
    std::span<const std::string> rows_;  // the field's choices, which outlive the pop-up
    screen_box box_;
    choice_list_state state_;
    std::string typed_;  // the letters typed since the last other key
    std::size_t screen_height_;
    std::size_t screen_width_;
    std::optional<help_box> help_;  // F1's box over the list, while it is open
};

}  // namespace zor::screen
