#pragma once
// The F2 pop-up of a field: where it opens and which of its rows are shown
// and selected while the user scrolls.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "screen/form_surface.h"
#include "screen/keymap.h"

namespace zor::screen {

// The pop-up box for a field at screen (field_row, field_col): below the
// field when the field lies in the upper half of the screen, above it
// otherwise (or on the other side when the preferred one has no room for a
// row). Its rows line up with the field's first column. The box never
// covers the screen's last row, the description line.
screen_box place_choice_list(std::size_t field_row, std::size_t field_col, std::size_t row_count,
                             std::size_t text_width, std::size_t screen_height,
                             std::size_t screen_width);

// The first row that starts with `typed`, case ignored; nullopt when none
// does (or nothing was typed).
std::optional<std::size_t> row_starting_with(std::span<const std::string> rows,
                                             std::string_view typed);

// The moves every list of rows knows; each list's action enum starts with
// them, in this order (choice_keys.h, list_keys.h), so one key table per
// list still names every key its help shows.
enum class list_move : std::uint8_t { previous, next, page_back, page_on, first, last };

// The move an action of such an enum stands for; none for the list's own
// actions after the moves.
template <typename Action>
constexpr std::optional<list_move> list_move_of(Action action) {
    const auto number = static_cast<std::uint8_t>(action);
    if (number > static_cast<std::uint8_t>(list_move::last)) return std::nullopt;
    return static_cast<list_move>(number);
}

// True when Action's first enumerators are the moves, in list_move's order.
template <typename Action>
constexpr bool starts_with_list_moves() {
    return static_cast<int>(Action::previous) == static_cast<int>(list_move::previous) &&
           static_cast<int>(Action::next) == static_cast<int>(list_move::next) &&
           static_cast<int>(Action::page_back) == static_cast<int>(list_move::page_back) &&
           static_cast<int>(Action::page_on) == static_cast<int>(list_move::page_on) &&
           static_cast<int>(Action::first) == static_cast<int>(list_move::first) &&
           static_cast<int>(Action::last) == static_cast<int>(list_move::last);
}

// The keys of the moves, the same in every list of rows.
inline constexpr std::array<key_code, 6> list_move_keys{key_code::up,      key_code::down,
                                                        key_code::page_up, key_code::page_down,
                                                        key_code::home,    key_code::end};

// A list's key table: the moves' keys, bound to Action's moves, then the
// list's own bindings.
template <typename Action, std::size_t N>
constexpr std::array<key_binding<Action>, list_move_keys.size() + N> with_list_moves(
    const std::array<key_binding<Action>, N>& own) {
    static_assert(starts_with_list_moves<Action>());
    std::array<key_binding<Action>, list_move_keys.size() + N> keys{};
    for (std::size_t i = 0; i < list_move_keys.size(); ++i)
        keys[i] = {list_move_keys[i], static_cast<Action>(i)};
    for (std::size_t i = 0; i < N; ++i) keys[list_move_keys.size() + i] = own[i];
    return keys;
}

class choice_list_state {
public:
    choice_list_state(std::size_t row_count, std::size_t visible_rows, std::size_t selected);

    // Moves the selection, stopping at the first and last rows.
    void move_by(long delta);
    void select(std::size_t row);
    // A page is the rows on view (at least one); nothing moves in no rows.
    void move(list_move how);

    std::size_t selected() const { return selected_; }
    std::size_t first_visible() const { return first_visible_; }
    std::size_t visible_rows() const { return visible_rows_; }
    std::size_t row_count() const { return row_count_; }

private:
    std::size_t row_count_;
    std::size_t visible_rows_;
    std::size_t selected_ = 0;
    std::size_t first_visible_ = 0;
};

}  // namespace zor::screen
