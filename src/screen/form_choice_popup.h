#pragma once
// The F2 pop-up while it is open: it draws its rows on the form's surface
// and moves the selection (form_choice_list.h) by the keys it takes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "screen/form_choice_list.h"
#include "screen/form_surface.h"
#include "screen/keymap.h"
#include "screen/keys.h"

namespace zor::screen {

// The keys of an open choice list; its help line (choice_list_hint) says
// the same in one sentence. Typed letters move to the first row that
// starts with them.
enum class choice_action : std::uint8_t {
    previous,
    next,
    page_back,
    page_on,
    first,
    last,
    take,
    dismiss
};
inline constexpr std::array<key_binding<choice_action>, 8> choice_keys{{
    {key_code::up, choice_action::previous, "previous row"},
    {key_code::down, choice_action::next, "next row"},
    {key_code::page_up, choice_action::page_back, "a page back"},
    {key_code::page_down, choice_action::page_on, "a page on"},
    {key_code::home, choice_action::first, "first row"},
    {key_code::end, choice_action::last, "last row"},
    {key_code::enter, choice_action::take, "take the row"},
    {key_code::escape, choice_action::dismiss, "close the list"},
}};

// What a key asks of an open choice list.
enum class choice_key_effect : std::uint8_t {
    moved,         // the selection moved (or stayed at an end); the list stays open
    take,          // Enter: the selected row goes into the field
    dismiss,       // ESC: the field stays as it was
    not_for_list,  // the list has no use for the key
};

class choice_list_popup {
public:
    // Opens the list of `rows` for a field at screen (field_row, field_col),
    // with the row that matches the field's text selected (trailing blanks
    // aside; the first row when none does). nullopt, with nothing drawn, when
    // the screen has no room for even one row.
    static std::optional<choice_list_popup> open(form_surface& surface,
                                                 std::span<const std::string> rows,
                                                 std::string_view field_text, std::size_t field_row,
                                                 std::size_t field_col, std::size_t screen_rows,
                                                 std::size_t screen_cols);

    choice_key_effect handle_key(const key_event& key);
    const std::string& selected_row() const { return rows_[state_.selected()]; }
    // Takes the pop-up off the surface.
    void close();

private:
    choice_list_popup(form_surface& surface, std::span<const std::string> rows,
                      const screen_box& box, std::size_t selected);
    void draw_rows(std::size_t first, std::size_t end);
    choice_key_effect find_typed(char32_t ch);
    void show_selection(std::size_t old_selected, std::size_t old_top);

    form_surface* surface_;
    std::span<const std::string> rows_;  // the field's choices, which outlive the pop-up
    screen_box box_;
    choice_list_state state_;
    std::string typed_;  // the letters typed since the last other key
};

}  // namespace zor::screen
