/*
 * Runs a modal list: a local window class draws the visible slice of the caller's lines, and a key
 * loop feeds it until the user opens, removes or leaves. The choice_list_state holds the selection
 * and the scroll position; keys change it first and draw() then repaints from it, so a change
 * without a draw leaves the old picture standing. The window is destroyed before the last
 * update_screen(), so that what it covered shows again.
 */
#include "screen/line_list.h"

#include <algorithm>

#include "screen/help_box.h"
#include "screen/key_loop.h"
#include "screen/keymap.h"
#include "screen/terminal.h"
#include "screen/window.h"

namespace zor::screen {
namespace {

// The wheel moves the selection as it moves an F2 list's.
constexpr long wheel_step = 3;

// The border takes two rows. At least one row is reported, even for a box of height 2 or less.
std::size_t inner_rows(const screen_box& box) {
    return static_cast<std::size_t>(std::max(1, box.height - 2));
}

std::string footer_of(const choice_list_state& state) {
    return " line " + std::to_string(state.selected() + 1) + " of " +
           std::to_string(state.row_count()) + " ";
}

// Holds the view by reference, so the view must outlive it. box_ is declared ahead of window_ and
// state_ because both are initialised from it.
class line_list_window {
public:
    explicit line_list_window(const line_list_view& view)
        : view_(view),
          box_(line_list_box()),
          window_({box_, border_kind::single_line, color_role::editor_form, window_layer::panel}),
          state_(view.lines.size(), inner_rows(box_), selected_of(view)) {
        window_.set_title(view_.title, color_role::editor_form);
        draw();
    }

    choice_list_state& state() { return state_; }

    void lay_out_again() {
        box_ = line_list_box();
        window_.place(box_);
        // The number of visible rows is fixed when a state is made, so a resize needs a new one;
        // only the selected index is carried over.
        state_ = choice_list_state(view_.lines.size(), inner_rows(box_), state_.selected());
        draw();
    }

    void draw() {
        window_.clear();
        // Five lines in 20 visible rows end at 5, which keeps the loop from reading past the
        // lines.
        const std::size_t end =
            std::min(state_.first_visible() + state_.visible_rows(), view_.lines.size());
        for (std::size_t i = state_.first_visible(); i < end; ++i) {
            std::string text = " " + view_.lines[i];
            // Padding carries the highlight across the whole row; a line wider than the window is
            // cut.
            text.resize(static_cast<std::size_t>(window_.inner_width()), ' ');
            window_.put_text(
                static_cast<int>(i - state_.first_visible()), 0, text,
                i == state_.selected() ? color_role::menu_highlight : color_role::editor_form);
        }
        if (!view_.lines.empty()) window_.set_footer(footer_of(state_), color_role::editor_form);
        update_screen();
    }

private:
    static std::size_t selected_of(const line_list_view& view) {
        // With no lines, size() - 1 would wrap round to a huge number and limit nothing.
        return view.lines.empty() ? 0 : std::min(view.selected, view.lines.size() - 1);
    }

    const line_list_view& view_;
    screen_box box_;
    window window_;
    choice_list_state state_;
};

}  // namespace

std::optional<line_pick> act_on_lines(choice_list_state& state, list_action action) {
    if (const std::optional<list_move> move = list_move_of(action)) {
        state.move(*move);
        return std::nullopt;
    }
    switch (action) {
        case list_action::open:
        case list_action::remove:
            // An empty list gives the same nullopt as a move; pick_from_lines() tells the two
            // apart by the action.
            if (state.row_count() == 0) return std::nullopt;
            return line_pick{action, state.selected()};
        case list_action::leave:
            return line_pick{action, state.selected()};
        default:
            break;
    }
    return std::nullopt;
}

screen_box line_list_box() { return {0, 0, current_screen().first_status_row(), screen_cols}; }

line_pick pick_from_lines(key_source& keys, const line_list_view& view) {
    line_pick pick;
    {
        line_list_window list(view);
        run_key_loop(keys, [&](const key_event& key) {
            if (key.code == key_code::resize) {
                list.lay_out_again();
                return key_reply::handled;
            }
            if (key.code == key_code::wheel_up || key.code == key_code::wheel_down) {
                list.state().move_by(key.code == key_code::wheel_up ? -wheel_step : wheel_step);
                list.draw();
                return key_reply::handled;
            }
            const std::optional<list_action> action = action_for(list_keys, key);
            // Mouse events that reach this point, such as a click, are swallowed; other keys
            // without a binding are refused.
            if (!action) return key.is_mouse() ? key_reply::handled : key_reply::refused;
            if (*action == list_action::help) {
                show_help_box(keys, view.help);
                return key_reply::handled;
            }
            const std::optional<line_pick> done = act_on_lines(list.state(), *action);
            if (done) {
                pick = *done;
                return key_reply::result;
            }
            const bool ends = *action == list_action::open || *action == list_action::remove;
            if (ends) return key_reply::refused;  // no line to act on
            list.draw();
            return key_reply::handled;
        });
    }
    update_screen();
    return pick;
}

}  // namespace zor::screen
