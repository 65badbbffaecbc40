/*
 * Maps what the form engine asks for onto terminal windows, and runs one form from start to end.
 * run_terminal_form builds the description line, the surface and the engine, asks the start hook,
 * then keeps a running_form guard around engine.run. place_form has to come before any text: until
 * it makes the window, put_text and show_position do nothing. Choice lists and text boxes have
 * members of their own and leave the form's window alone.
 */
#include "screen/form_view.h"

#include "screen/terminal.h"

namespace zor::screen {

namespace {

int to_int(std::size_t value) { return static_cast<int>(value); }

border_kind border_of(frame_border border) {
    return border == frame_border::double_line ? border_kind::double_line
                                               : border_kind::single_line;
}

window_frame form_window_frame(const form_frame& frame) {
    return {frame, border_of(frame.border), color_role::editor_form, window_layer::panel};
}

// While a form runs the cursor shows and its key source can ask it for
// unsaved edits; when it ends, however it ends, the cursor is hidden again
// and the end hook runs.
class running_form {
public:
    // The watcher and on_end_ hold references, so the engine and the hook must outlive this
    // object. What watch_form_edits returns is kept to be handed back at the end.
    running_form(const form_engine& engine, key_source& keys, const std::function<void()>& on_end)
        : on_end_(on_end),
          keys_(keys),
          outer_(keys.watch_form_edits([&engine] { return engine.edited(); })) {
        set_cursor_visible(true);
    }
    // Runs on an exception from the engine too. The watcher is replaced first, as it refers to the
    // engine; the hook comes last and must not throw, since an exception leaving a destructor ends
    // the program.
    ~running_form() {
        keys_.watch_form_edits(outer_);
        set_cursor_visible(false);
        place_cursor(-1, -1);
        if (on_end_) on_end_();
    }
    // A copy would run the end hook twice.
    running_form(const running_form&) = delete;
    running_form& operator=(const running_form&) = delete;

private:
    const std::function<void()>& on_end_;
    key_source& keys_;
    std::function<bool()> outer_;
};

}  // namespace

color_role color_role_of(form_role role) {
    switch (role) {
        case form_role::form:
            return color_role::editor_form;
        case form_role::field:
            return color_role::editor_field;
        case form_role::display_only_field:
            return color_role::display_only_field;
        case form_role::current_field:
            return color_role::editor_field_current;
        case form_role::changed_field:
            return color_role::editor_field_changed;
    }
    return color_role::editor_form;
}

terminal_form_surface::terminal_form_surface(description_line& line) : line_(line) {}

screen_geometry terminal_form_surface::screen_size() const { return current_screen(); }

void terminal_form_surface::place_form(const form_frame& frame) {
    const window_frame where = form_window_frame(frame);
    // A later call, as after a change of screen size, moves the existing window and leaves its
    // title as set.
    if (form_) {
        form_->place(where);
    } else {
        form_.emplace(where);
        form_->set_title(frame.title, color_role::editor_form);
    }
}

void terminal_form_surface::put_text(std::size_t row, std::size_t col, std::string_view text,
                                     form_role role) {
    if (!form_) return;
    // With the window's inner area starting at row 3, screen row 5 becomes row 2.
    form_->put_text(to_int(row) - form_->inner_top(), to_int(col) - form_->inner_left(), text,
                    color_role_of(role));
}

void terminal_form_surface::set_cursor(std::size_t row, std::size_t col) {
    place_cursor(to_int(row), to_int(col));
}

void terminal_form_surface::hide_cursor() { place_cursor(-1, -1); }

void terminal_form_surface::show_description(std::string_view text, description_kind kind) {
    line_.show_text(text);
    // A question's answer is a key, not text typed: no cursor.
    if (kind == description_kind::question) hide_cursor();
}

void terminal_form_surface::beep() { sound_bell(); }

void terminal_form_surface::open_choice_list(const screen_box& box) {
    // A list still open is destroyed before the new window is made.
    choice_list_.emplace(
        window_frame{box, border_kind::single_line, color_role::choice_list, window_layer::panel});
}

void terminal_form_surface::put_choice_row(std::size_t row, std::string_view text, bool selected) {
    if (!choice_list_) return;
    choice_list_->put_text(to_int(row), 0, text,
                           selected ? color_role::choice_list_highlight : color_role::choice_list);
}

void terminal_form_surface::close_choice_list() { choice_list_.reset(); }

// Overrides the base class, which would draw the box as a choice list and so replace choice_list_.
void terminal_form_surface::open_text_box(const screen_box& box) { text_box_.open_text_box(box); }

void terminal_form_surface::put_text_box_row(std::size_t row, std::string_view text) {
    text_box_.put_text_box_row(row, text);
}

void terminal_form_surface::close_text_box() { text_box_.close_text_box(); }

void terminal_form_surface::show_position(std::string_view text) {
    if (form_) form_->set_footer(" " + std::string(text) + " ", color_role::editor_form);
}

void terminal_form_surface::present() { update_screen(); }

form_result run_terminal_form(const form_layout& layout, key_source& keys,
                              const form_hooks& hooks) {
    // The order matters: surface refers to line and engine draws on surface, so each is destroyed
    // before what it needs.
    description_line line;
    terminal_form_surface surface(line);
    form_engine engine(layout, surface);

    // The guard does not exist yet, so a start hook that returns false ends the form without the
    // end hook.
    if (hooks.on_start && !hooks.on_start()) return form_result::cancel;
    // Declared last to be destroyed first, so the end hook runs while engine and surface still
    // exist.
    running_form running(engine, keys, hooks.on_end);
    return engine.run(keys);
}

}  // namespace zor::screen
