#pragma once
// What the form engine draws on. The curses view implements it on the
// terminal; tests implement it on a grid of characters.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "screen/form_layout.h"
#include "screen/help_box.h"
#include "screen/screen_geometry.h"

namespace zor::screen {

enum class form_role : std::uint8_t {
    form,                // fixed texts and the form's background
    field,               // an editable field without the cursor
    display_only_field,  // a field the cursor never enters
    current_field,       // the field with the cursor
    changed_field,       // an editable field whose value differs from the file's
};

enum class description_kind : std::uint8_t {
    help,      // the current field's help text or a hint
    message,   // a refusal, or what undo, redo or revert did: stays until the next key
    question,  // waits for y or n; the cursor belongs after it
};

class form_surface : public text_box_surface {
public:
    virtual ~form_surface() = default;
    // The screen the form is laid out for.
    virtual screen_geometry screen_size() const { return {}; }
    // Puts the form's window where the frame says, blank inside; called
    // before the form draws, and again after the screen changed size.
    virtual void place_form(const form_frame& /*frame*/) {}
    // Rows and columns are screen positions.
    virtual void put_text(std::size_t row, std::size_t col, std::string_view text,
                          form_role role) = 0;
    virtual void set_cursor(std::size_t row, std::size_t col) = 0;
    // No cursor while a box, a list or a question covers the form: it
    // would blink in a field the keys do not reach. set_cursor shows it.
    virtual void hide_cursor() {}
    // The description line below the form.
    virtual void show_description(std::string_view text, description_kind kind) = 0;
    virtual void beep() = 0;
    // A bordered pop-up over the form; rows are counted inside its border.
    virtual void open_choice_list(const screen_box& box) = 0;
    virtual void put_choice_row(std::size_t row, std::string_view text, bool selected) = 0;
    // Removes the pop-up and shows what was under it again.
    virtual void close_choice_list() = 0;
    // The help box over the form is drawn like the choice list unless a
    // surface has a look of its own for it.
    void open_text_box(const screen_box& box) override { open_choice_list(box); }
    void put_text_box_row(std::size_t row, std::string_view text) override {
        put_choice_row(row, text, false);
    }
    void close_text_box() override { close_choice_list(); }
    // Where the cursor is among the records ("record 3 of 28"), at the
    // right end of the form's bottom border.
    virtual void show_position(std::string_view /*text*/) {}
    // The changes for one key are complete: show them.
    virtual void present() {}
};

}  // namespace zor::screen
