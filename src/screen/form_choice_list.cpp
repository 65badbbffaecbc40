/*
 * Works out where a list's box goes and which rows it shows, without drawing anything. The box is
 * fitted beside its field first; its height then bounds the rows on view that the list state is
 * given. Moves end in select, which clamps the selection and scrolls no further than needed to
 * keep it in view.
 */
#include "screen/form_choice_list.h"

#include <algorithm>

#include "base/ascii_case.h"

namespace zor::screen {

std::optional<std::size_t> row_starting_with(std::span<const std::string> rows,
                                             std::string_view typed) {
    if (typed.empty()) return std::nullopt;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].size() >= typed.size() &&
            equal_ignoring_case(std::string_view(rows[i]).substr(0, typed.size()), typed))
            return i;
    }
    return std::nullopt;
}

screen_box place_choice_list(std::size_t field_row, std::size_t field_col, std::size_t row_count,
                             std::size_t text_width, std::size_t screen_height,
                             std::size_t screen_width) {
    const std::size_t width =
        std::min(std::max<std::size_t>(text_width, 1) + box_border, screen_width);
    // One column left of the field leaves room for the border. Near the right edge the box slides
    // left instead; width never exceeds the screen's, so the subtraction cannot wrap.
    const std::size_t col = std::min(field_col > 0 ? field_col - 1 : 0, screen_width - width);

    const std::size_t wanted = row_count + box_border;
    // Leaves out the field's row and the last row: with 25 rows and the field at row 5, rows 6 to
    // 23 remain, 18 in all.
    const std::size_t room_below =
        screen_height > field_row + 2 ? screen_height - field_row - 2 : 0;
    const std::size_t room_above = field_row;
    bool below = field_row * 2 < screen_height;
    // Switches sides only if the other one has more room. When neither fits a row the height comes
    // out too small, which the caller must check.
    if (below && room_below < box_border + 1 && room_above > room_below) below = false;
    if (!below && room_above < box_border + 1 && room_below > room_above) below = true;

    const std::size_t height = std::min(wanted, below ? room_below : room_above);
    const std::size_t row = below ? field_row + 1 : field_row - height;
    return {static_cast<int>(row), static_cast<int>(col), static_cast<int>(height),
            static_cast<int>(width)};
}

choice_list_state::choice_list_state(std::size_t row_count, std::size_t visible_rows,
                                     std::size_t selected)
    : row_count_(row_count), visible_rows_(std::min(visible_rows, row_count)) {
    select(selected);
}

void choice_list_state::select(std::size_t row) {
    if (row_count_ == 0) return;
    selected_ = std::min(row, row_count_ - 1);
    if (selected_ < first_visible_) first_visible_ = selected_;
    // With 5 rows on view from row 0, selecting row 7 makes row 3 the first.
    if (visible_rows_ > 0 && selected_ >= first_visible_ + visible_rows_)
        first_visible_ = selected_ - visible_rows_ + 1;
}

void choice_list_state::move(list_move how) {
    const long page = static_cast<long>(std::max<std::size_t>(1, visible_rows_));
    switch (how) {
        case list_move::previous:
            return move_by(-1);
        case list_move::next:
            return move_by(1);
        case list_move::page_back:
            return move_by(-page);
        case list_move::page_on:
            return move_by(page);
        case list_move::first:
            return select(0);
        case list_move::last:
            if (row_count_ > 0) select(row_count_ - 1);
            return;
    }
}

void choice_list_state::move_by(long delta) {
    if (delta < 0) {
        // Compared before subtracting, as the unsigned row would wrap: 3 back from row 1 stops at
        // 0.
        auto back = static_cast<std::size_t>(-delta);
        select(back > selected_ ? 0 : selected_ - back);
    } else {
        select(selected_ + static_cast<std::size_t>(delta));
    }
}

}  // namespace zor::screen
