#pragma once
// The form engine: runs one data-entry form from keys, draws it through a
// form_surface, runs the fields' checks at the moments the user leaves
// them, and writes edits through the fields' bindings when they are kept.
//
// Edits reach the storage only when F10 has been confirmed (every changed
// field on screen) and, in a record list, for the rows about to scroll off
// the screen, just before they scroll. ESC copies nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screen/form_cursor.h"
#include "screen/form_field_edit.h"
#include "screen/form_keys.h"
#include "screen/form_layout.h"
#include "screen/form_moves.h"
#include "screen/form_overlay.h"
#include "screen/form_record_window.h"
#include "screen/form_surface.h"
#include "screen/help_keys.h"
#include "screen/key_loop.h"
#include "screen/keys.h"

namespace zor::screen {

enum class form_result : std::uint8_t {
    accept,  // ended with F10 (or Enter on the last field, when the form allows it) and confirmed
    cancel,  // ended with ESC and confirmed
};

class form_engine {
public:
    // Throws std::invalid_argument when the layout does not fit (validate_form_layout).
    form_engine(form_layout layout, form_surface& surface);

    // Draws the fixed texts and fields and puts the cursor in the layout's
    // start field, else in the first field the cursor may enter (record 0
    // in a record list).
    void start();
    // One key: to the open overlay if there is one, else to the field.
    // Returns the result once the form has ended.
    std::optional<form_result> handle_key(const key_event& key);
    // start(), then keys until the form ends.
    form_result run(key_source& keys);
    // Lays the form out for the surface's screen and draws everything the
    // engine owns again (at the start, and after the terminal changed size).
    void redraw();

    // Where the cursor is and what fields hold, for hosts and tests.
    bool has_cursor() const { return has_cursor_; }  // false when no field can be entered
    std::size_t current_record() const { return cursor_.at().record; }
    std::size_t current_field() const { return cursor_.at().field; }
    std::size_t cursor() const { return cursor_.column(); }
    std::size_t first_visible_record() const { return window_.top(); }
    bool choice_list_open() const { return open_ == overlay_kind::choices; }
    bool asking() const { return open_ == overlay_kind::question; }
    bool help_open() const { return open_ == overlay_kind::help; }
    // What the form offers, for its help box: records, F2 lists, checks,
    // change marks, how it ends.
    help_screen help_screen_of() const;
    // The lines of the form's help box: its purpose, then the keys and
    // marks that work in this form.
    std::vector<std::string> help_lines() const;
    // The text of a field of a record on screen (throws std::out_of_range otherwise).
    const std::string& field_text(std::size_t record, std::size_t field) const;
    bool field_changed(std::size_t record, std::size_t field) const;
    // Whether the field of a record on screen is marked as differing from the file.
    bool field_marked(std::size_t record, std::size_t field) const {
        return differs_from_disk({record, field});
    }
    // Whether any field was edited since the form started: leaving the
    // form without F10 would throw that away.
    bool edited() const { return edited_; }

private:
    enum class overlay_kind : std::uint8_t { none, choices, help, question, find };
    enum class placement : std::uint8_t { start, end_of_text, last_position, column };

    // Geometry (form_engine_fields.cpp).
    const form_field& field_def(field_position p) const { return layout_.fields[p.field]; }
    std::size_t fields_per_record() const { return layout_.fields.size(); }
    bool is_editable(std::size_t field) const { return !layout_.fields[field].display_only; }
    form_shape shape() const;
    field_position current() const { return cursor_.at(); }
    std::size_t screen_row(field_position p) const;
    std::size_t screen_col(std::size_t field) const;
    field_state& state_of(field_position p);
    const field_state& state_of(field_position p) const;

    // Drawing.
    void draw_texts();
    void draw_field(field_position p);
    bool differs_from_disk(field_position p) const;
    void draw_rows();
    void place_cursor();
    void fit_to_screen();
    void describe(std::string_view text, description_kind kind);
    void show_help();
    void show_position();
    void refuse(std::string_view text);

    // Checks.
    bool run_check(field_position p);
    bool leave_current();
    bool check_rows(record_range rows);

    // Movement.
    bool scroll_to(std::size_t new_top);
    bool go_to(field_position target, placement where,
               std::optional<std::size_t> new_top = std::nullopt, std::size_t column = 0);
    void move_within(std::size_t column);
    void move_cursor(field_position target, std::size_t column, bool again = false);
    void move_to_neighbour(int direction, placement where);
    void move_vertically(int direction);
    void press_end();
    void click_at(int row, int col);

    // Editing (form_engine.cpp).
    key_reply handle_editing_key(const key_event& key);
    key_reply act(form_action action);
    key_reply apply_edit(std::optional<field_edit> edit);
    key_reply type_character(char32_t ch);

    // Changes: undo, redo, revert (form_engine_changes.cpp).
    struct field_change {
        field_position at;
        field_state before;
        field_state after;
    };
    void commit_field();
    key_reply step_through_changes(bool back);
    key_reply revert_field();
    void take_change(field_position at, const field_state& value, std::string_view verb);

    // Overlays.
    key_reply open_choice_list();
    void open_overlay(std::unique_ptr<form_overlay> overlay, overlay_kind kind,
                      std::function<void()> on_result = {});
    void close_overlay(key_reply reply);
    void take_choice(std::size_t row);

    // Finding a record by its name (form_engine_find.cpp).
    key_reply open_find_prompt();
    key_reply find_again();
    void find_from_here();

    // Ending.
    key_reply request_exit();
    key_reply request_quit();
    void ask(std::string_view question, form_result on_yes);
    void finish(form_result result);

    form_layout designed_;  // for the standard screen
    form_layout layout_;    // for the screen the form is on
    form_surface& surface_;
    form_record_window window_;
    bool has_cursor_ = false;
    form_cursor cursor_;
    bool edited_ = false;
    // The current field's value when the cursor entered it, and the changes
    // made since the form started, each one field's value as the cursor left
    // it (or F2, undo, redo or revert set it): what undo takes back, in
    // turn, and what redo puts back.
    field_state entered_;
    std::vector<field_change> undone_;
    std::vector<field_change> done_;
    std::string position_;   // what show_position last showed
    std::string find_text_;  // the text found last
    std::unique_ptr<form_overlay> overlay_;
    overlay_kind open_ = overlay_kind::none;
    std::function<void()> on_overlay_result_;
    std::string_view question_;  // while asking
    std::optional<form_result> result_;
    std::string description_;
    description_kind description_kind_ = description_kind::help;
    bool described_ = false;
    bool refused_ = false;        // a refusal was shown for the key being handled
    key_source* keys_ = nullptr;  // while run() reads from them
};

// Runs a whole form: the engine above on the given surface and keys.
form_result run_form(const form_layout& layout, form_surface& surface, key_source& keys);

}  // namespace zor::screen
