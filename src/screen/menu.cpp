/*
 * Draws a vertical menu and turns each key into a move of the highlight or an answer for the
 * owner. The labels fix the window's size at construction, and move_to() places that same size
 * elsewhere. After that the current item changes only in select(), which repaints the two rows
 * concerned and the description. handle_key() works out the index and reports what happened;
 * running the chosen item is left to its caller.
 */
#include "screen/menu.h"

#include <algorithm>
#include <utility>

#include "base/ascii_case.h"

namespace zor::screen {
namespace {

int widest_label(const std::vector<menu_entry>& entries) {
    std::size_t width = 0;
    for (const auto& entry : entries) width = std::max(width, entry.label.size());
    return static_cast<int>(width);
}

// A border adds two rows and two columns, the blanks beside the labels two more columns: 3 items
// with a widest label of 10 make 5 rows by 14 columns, or 3 by 12 without a border.
window_frame menu_window_frame(int row, int col, int items, int label_width,
                               const menu_style& style) {
    const int frame = style.border == border_kind::none ? 0 : 2;
    return {row, col, items + frame, label_width + 2 + frame, style.border, style.role};
}

}  // namespace

int item_after(int current, int count) { return count <= 0 ? 0 : (current + 1) % count; }

// Adding count keeps the dividend from going negative: from item 0 of 4, (0 + 4 - 1) % 4 is 3,
// whereas -1 % 4 is -1.
int item_before(int current, int count) { return count <= 0 ? 0 : (current + count - 1) % count; }

int item_starting_with(std::span<const menu_entry> entries, int current, char32_t letter) {
    const int count = static_cast<int>(entries.size());
    const char32_t wanted = to_upper_ascii(letter);
    // Starting at 1 puts the current item last, so pressing a letter again goes on to the next
    // label that shares it, and a sole match finds itself.
    for (int step = 1; step <= count; ++step) {
        const int index = (current + step) % count;
        const std::string& label = entries[static_cast<std::size_t>(index)].label;
        if (label.empty()) continue;
        // Without the step through unsigned char, a byte above 0x7F could be sign-extended into a
        // huge char32_t.
        const auto first = static_cast<char32_t>(static_cast<unsigned char>(label.front()));
        if (to_upper_ascii(first) == wanted) return index;
    }
    return -1;
}

// The order of the members matters: label_width_ is measured on entries_, not on the moved-from
// parameter, and must be known before window_ is sized.
vertical_menu::vertical_menu(int row, int col, std::vector<menu_entry> entries, menu_style style,
                             description_line* help)
    : entries_(std::move(entries)),
      style_(style),
      help_(help),
      label_width_(widest_label(entries_)),
      window_(menu_window_frame(row, col, static_cast<int>(entries_.size()), label_width_, style)) {
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) draw_item(i);
    if (!entries_.empty()) select(0);
}

void vertical_menu::move_to(int row, int col) {
    window_.place(
        menu_window_frame(row, col, static_cast<int>(entries_.size()), label_width_, style_));
    for (int i = 0; i < static_cast<int>(entries_.size()); ++i) draw_item(i);
}

void vertical_menu::draw_item(int index) {
    std::string line = " " + entries_[static_cast<std::size_t>(index)].label;
    line.resize(static_cast<std::size_t>(label_width_) + 2, ' ');
    window_.put_text(index, 0, line, index == current_ ? style_.highlight : style_.role);
}

// An index out of range changes nothing. current_ must change before the rows are drawn, because
// draw_item() picks the colour by comparing with it.
void vertical_menu::select(int index) {
    if (index < 0 || index >= static_cast<int>(entries_.size())) return;
    const int before = std::exchange(current_, index);
    draw_item(before);
    draw_item(current_);
    if (help_ != nullptr)
        help_->show_text(entries_[static_cast<std::size_t>(current_)].description);
}

menu_response vertical_menu::handle_key(const key_event& key) {
    const int count = static_cast<int>(entries_.size());
    if (count == 0) return menu_response::ignored;
    // A letter chooses the item it begins; every other key is in the table.
    if (key.code == key_code::character) {
        const int index = item_starting_with(entries_, current_, key.ch);
        if (index < 0) return menu_response::refused;
        select(index);
        return menu_response::chosen;
    }
    // A click on an item runs it; a click anywhere else does nothing.
    if (key.code == key_code::click) {
        // Counted from inside the border: with inner_top() at 5, a click on row 7 means item 2,
        // and one on the border falls out of range.
        const int index = key.row - window_.inner_top();
        const int col = key.col - window_.inner_left();
        if (index < 0 || index >= count || col < 0 || col >= window_.inner_width())
            return menu_response::ignored;
        select(index);
        return menu_response::chosen;
    }
    const std::optional<menu_action> action = action_for(menu_keys, key.code);
    if (!action) return menu_response::ignored;
    switch (*action) {
        case menu_action::previous:
            select(item_before(current_, count));
            break;
        case menu_action::next:
            select(item_after(current_, count));
            break;
        case menu_action::first:
            select(0);
            break;
        case menu_action::last:
            select(count - 1);
            break;
        case menu_action::choose:
            return menu_response::chosen;
        case menu_action::list_changes:
            return menu_response::ignored;  // the owner's key
    }
    // Also the answer when the highlight stays where it was, as for Home on the first item.
    return menu_response::moved;
}

}  // namespace zor::screen
