/*
 * Runs the pop-up list from opening to closing. The box is placed and checked before anything is
 * drawn; after that each key either changes the selection, opens help or ends the list through its
 * reply. Changes of selection note the old row and top first, so that only what differs is
 * redrawn. The typed prefix lasts until a key that is not a character reaches the list, or a
 * letter starts a new search.
 */
#include "screen/form_choice_popup.h"

#include <algorithm>

#include "screen/form_text.h"
#include "screen/help_keys.h"

namespace zor::screen {

std::unique_ptr<choice_list_popup> choice_list_popup::open(
    form_surface& surface, std::span<const std::string> rows, std::span<const std::string> values,
    std::string_view field_text, std::size_t field_row, std::size_t field_col,
    std::size_t screen_height, std::size_t screen_width) {
    std::size_t text_width = 0;
    std::size_t selected = 0;
    const std::string_view wanted = without_trailing_blanks(field_text);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        text_width = std::max(text_width, rows[i].size());
        // When given, `values` needs an entry for each row, since it is read by the row's index.
        const std::string& value = values.empty() ? rows[i] : values[i];
        // The loop runs on after a match because it also measures the widest row, so of several
        // equal values the last is selected.
        if (without_trailing_blanks(value) == wanted) selected = i;
    }
    const screen_box box = place_choice_list(field_row, field_col, rows.size(), text_width,
                                             screen_height, screen_width);
    // Checked before construction because the constructor draws, and because it subtracts the
    // border from the height to get the rows on view.
    if (static_cast<std::size_t>(box.height) < box_border + 1) return nullptr;
    return std::unique_ptr<choice_list_popup>(
        new choice_list_popup(surface, rows, box, selected, screen_height, screen_width));
}

choice_list_popup::choice_list_popup(form_surface& surface, std::span<const std::string> rows,
                                     const screen_box& box, std::size_t selected,
                                     std::size_t screen_height, std::size_t screen_width)
    : surface_(&surface),
      rows_(rows),
      box_(box),
      state_(rows.size(), box.height - box_border, selected),
      screen_height_(screen_height),
      screen_width_(screen_width) {
    surface_->open_choice_list(box_);
    draw_rows(state_.first_visible(), state_.first_visible() + state_.visible_rows());
}

void choice_list_popup::draw_rows(std::size_t first, std::size_t end) {
    const std::size_t top = state_.first_visible();
    for (std::size_t i = first; i < end; ++i) {
        surface_->put_choice_row(i - top, fit_to_width(rows_[i], box_.width - box_border),
                                 i == state_.selected());
    }
    place_cursor();
}

void choice_list_popup::place_cursor() {
    const std::size_t shown = state_.selected() - state_.first_visible();
    surface_->set_cursor(box_.row + 1 + shown, box_.col + 1);
}

key_reply choice_list_popup::handle_key(const key_event& key) {
    if (help_) {
        // Any key closes the help box, and only that: the list is as it was.
        help_.reset();
        // Opening help hid the cursor, so it is set on the selected row again.
        place_cursor();
        return key_reply::handled;
    }
    if (key.code == key_code::click) return key_reply::handled;
    if (key.is_mouse()) {
        // Clicks have returned already; any mouse event left other than wheel up moves down.
        const auto step =
            key.code == key_code::wheel_up ? choice_action::previous : choice_action::next;
        for (int i = 0; i < 3; ++i) act(step);
        return key_reply::handled;
    }
    if (key.code == key_code::character) return find_typed(key.ch);
    const std::optional<choice_action> action = action_for(choice_keys, key.code);
    if (!action) {
        // A key without a binding also ends the prefix, so the next letter starts afresh.
        typed_.clear();
        return key_reply::refused;
    }
    return act(*action);
}

key_reply choice_list_popup::act(choice_action action) {
    typed_.clear();
    const std::size_t old_selected = state_.selected();
    const std::size_t old_top = state_.first_visible();
    if (const std::optional<list_move> move = list_move_of(action)) {
        state_.move(*move);
        show_selection(old_selected, old_top);
        return key_reply::handled;
    }
    switch (action) {
        case choice_action::take:
            return key_reply::result;
        case choice_action::dismiss:
            return key_reply::close;
        case choice_action::help:
            surface_->hide_cursor();
            help_.emplace(*surface_, choice_list_help_lines(), screen_height_, screen_width_);
            return key_reply::handled;
        default:
            return key_reply::handled;
    }
}

// Each letter narrows the search; a letter no row continues with starts a
// new one, and one that no row starts with is not for the list.
key_reply choice_list_popup::find_typed(char32_t ch) {
    // Refused before the cast to char below, which keeps only ASCII whole.
    if (ch >= 0x80) return key_reply::refused;
    const std::size_t old_selected = state_.selected();
    const std::size_t old_top = state_.first_visible();
    const std::string single(1, static_cast<char>(ch));
    // With rows Mage, Monk and Thief, "m" selects Mage and "o" then Monk. A "t" next finds nothing
    // as "mot", so it starts over and selects Thief. A letter that fails both ways leaves the
    // prefix as it was.
    std::optional<std::size_t> row = row_starting_with(rows_, typed_ + single);
    if (row) {
        typed_ += single;
    } else {
        row = row_starting_with(rows_, single);
        if (!row) return key_reply::refused;
        typed_ = single;
    }
    state_.select(*row);
    show_selection(old_selected, old_top);
    return key_reply::handled;
}

void choice_list_popup::show_selection(std::size_t old_selected, std::size_t old_top) {
    // Scrolling changes what every line shows, so all are redrawn. Otherwise the old row is still
    // on view, and redrawing it and the new one moves the highlight.
    if (state_.first_visible() != old_top) {
        draw_rows(state_.first_visible(), state_.first_visible() + state_.visible_rows());
    } else if (state_.selected() != old_selected) {
        draw_rows(old_selected, old_selected + 1);
        draw_rows(state_.selected(), state_.selected() + 1);
    }
}

void choice_list_popup::close() {
    // The help box lies over the list, so it goes before the list does.
    help_.reset();
    surface_->close_choice_list();
}

}  // namespace zor::screen
