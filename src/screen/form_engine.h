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
#include <optional>
#include <string>
#include <vector>

#include "screen/form_choice_popup.h"
#include "screen/form_field_edit.h"
#include "screen/form_keys.h"
#include "screen/form_layout.h"
#include "screen/form_record_window.h"
#include "screen/form_surface.h"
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

    // Draws the fixed texts and fields and puts the cursor in the first field
    // the cursor may enter (record 0 in a record list).
    void start();
    // One key; returns the result once the form has ended.
    std::optional<form_result> handle_key(const key_event& key);
    // start(), then keys until the form ends.
    form_result run(key_source& keys);
    // Draws everything the engine owns again (after the terminal changed size).
    void redraw();

    // Where the cursor is and what fields hold, for hosts and tests.
    bool has_cursor() const { return has_cursor_; }  // false when no field can be entered
    std::size_t current_record() const { return current_.record; }
    std::size_t current_field() const { return current_.field; }
    std::size_t cursor() const { return cursor_; }
    bool replaces_on_next_character() const { return just_entered_; }
    std::size_t first_visible_record() const { return window_.top(); }
    std::size_t visible_records() const { return window_.visible(); }
    bool choice_list_open() const { return mode_ == mode::choosing; }
    bool asking() const { return mode_ == mode::asking_exit || mode_ == mode::asking_quit; }
    bool help_open() const { return mode_ == mode::helping; }
    // The lines of the form's help box.
    std::vector<std::string> help_lines() const;
    // The text of a field of a record on screen (throws std::out_of_range otherwise).
    const std::string& field_text(std::size_t record, std::size_t field) const;
    bool field_changed(std::size_t record, std::size_t field) const;
    // Whether any field was edited since the form started: leaving the
    // form without F10 would throw that away.
    bool edited() const { return edited_; }

private:
    enum class mode : std::uint8_t { editing, choosing, helping, asking_exit, asking_quit, ended };
    enum class placement : std::uint8_t { start, end_of_text, last_position };

    struct position {
        std::size_t record = 0;
        std::size_t field = 0;
        bool operator==(const position&) const = default;
    };

    // Geometry.
    const form_field& field_def(position p) const { return layout_.fields[p.field]; }
    std::size_t fields_per_record() const { return layout_.fields.size(); }
    bool is_editable(std::size_t field) const { return !layout_.fields[field].display_only; }
    std::size_t screen_row(position p) const;
    std::size_t screen_col(std::size_t field) const;
    field_state& state_of(position p);
    const field_state& state_of(position p) const;

    // Drawing.
    void draw_texts();
    void draw_field(position p);
    bool differs_from_disk(position p) const;
    void draw_rows();
    void place_cursor();
    void describe(std::string_view text, description_kind kind);
    void show_help();
    void show_position();
    void show_refusal(std::string_view text);

    // Checks.
    bool run_check(position p);
    bool leave_current();
    bool check_rows(record_range rows);
    void refuse_at(position p, std::string_view allowed);

    // Movement.
    std::optional<position> neighbour(position p, int direction, bool wrap) const;
    bool scroll_to(std::size_t new_top);
    bool go_to(position target, placement where, std::optional<std::size_t> new_top = std::nullopt);
    void move_to_neighbour(int direction, placement where);
    void move_vertically(int direction);
    void move_page(int direction);
    void press_end();

    // Editing.
    void apply_edit(std::optional<field_edit> edit);
    void type_character(char32_t ch);

    // Choice list.
    void open_choice_list();
    void handle_choice_key(const key_event& key);
    void close_choice_list(bool take_selected);

    // The mouse.
    void click_at(int row, int col);
    void turn_wheel(int direction);
    void handle_choice_mouse(const key_event& key);

    // Help.
    void open_help();
    void close_help();

    // Ending.
    std::optional<form_result> handle_editing_key(const key_event& key);
    std::optional<form_result> act_on_field(form_action action);
    std::optional<form_result> request_exit();
    std::optional<form_result> request_quit();
    void ask(mode question_mode, std::string_view question);
    std::optional<form_result> answer_question(const key_event& key);
    form_result finish(form_result result);

    form_layout layout_;
    form_surface& surface_;
    form_record_window window_;
    bool has_cursor_ = false;
    position current_;
    std::size_t cursor_ = 0;  // position within the current field
    // The cursor arrived in its field and nothing has been typed or moved
    // within it since: the next character replaces the value.
    bool just_entered_ = false;
    bool edited_ = false;
    std::string position_;  // what show_position last showed
    mode mode_ = mode::editing;
    std::optional<form_result> result_;
    std::optional<choice_list_popup> choices_;
    std::string description_;
    description_kind description_kind_ = description_kind::help;
    bool described_ = false;
    key_source* keys_ = nullptr;  // while run() reads from them
};

// Runs a whole form: the engine above on the given surface and keys.
form_result run_form(const form_layout& layout, form_surface& surface, key_source& keys);

}  // namespace zor::screen
