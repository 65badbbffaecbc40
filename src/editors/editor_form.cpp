/*
 * Builds the parts of the table editors' forms, runs a form to its end, and then encodes the
 * edited table or restores it. run_table_editor makes the form over the live model, and the form's
 * result goes through the ending callback to end_table_edit, which chooses between the two. The
 * checks and descriptions made here are closures called later while the form runs; some hold
 * references to the model or to a table of meanings, which must outlive the form.
 */
#include "editors/editor_form.h"

#include <utility>

#include "rules/file_words.h"
#include "screen/form_text.h"
#include "screen/form_view.h"
#include "screen/status_window.h"

namespace zor {

screen::form_layout make_editor_layout(std::string title, std::string_view what) {
    screen::form_layout layout;
    layout.purpose = "Edits " + std::string(what) + " of ZOR.EXE. F10 keeps them until Update.";
    layout.frame.row = 0;
    layout.frame.col = 0;
    layout.frame.height = 22;
    layout.frame.width = 80;
    layout.frame.title = std::move(title);
    layout.frame.border = screen::frame_border::single_line;
    layout.fit = screen::screen_fit::fills_height;
    return layout;
}

screen::form_record_list editor_record_list(std::size_t record_count) {
    screen::form_record_list list;
    list.row = 1;
    list.col = 0;
    // The border takes 2 of the frame's 22 rows, leaving interior rows 0 to 19: the header line
    // has row 0, the list rows 1 to 19.
    list.visible_rows = 19;
    list.record_count = record_count;
    return list;
}

screen::form_field display_only(screen::form_field field) {
    field.display_only = true;
    return field;
}

screen::field_verdict to_form_result(const value_check& result) {
    // Refusal is tested first, as shown counts only for an accepted value; accepted without shown
    // leaves the field's text alone.
    if (!result.accepted) return screen::field_verdict::refuse(result.allowed);
    if (result.shown) return screen::field_verdict::accept_showing(*result.shown);
    return screen::field_verdict::accept();
}

screen::field_check check_at_most(int max) {
    return [max](std::string_view text, const screen::check_context& context) {
        // With max 255 a typed 256 is refused, while a stored 300 left alone passes without being
        // parsed.
        if (!context.changed || screen::parse_number(text) <= max)
            return screen::field_verdict::accept();
        return screen::field_verdict::refuse("0 to " + std::to_string(max));
    };
}

std::function<std::string(std::string_view)> describe_typed_value(const value_meanings& meanings,
                                                                  int max) {
    // Holds meanings by reference, so a temporary must not be passed.
    return [&meanings, max](std::string_view text) {
        const std::optional<std::int16_t> value = screen::parse_digits(text);
        return value ? describe_value(meanings, *value, max) : std::string();
    };
}

std::string text_full_text(std::string_view label, std::size_t width) {
    return std::string(label) + " takes at most " + std::to_string(width) + " characters";
}

screen::form_field make_tech_field(const rules_model& model, std::size_t col,
                                   screen::text_binding binding, screen::text_binding on_disk,
                                   const tech_column& column, std::string help) {
    screen::form_field field =
        screen::list_field(col, screen::text_picture(20), std::move(binding), std::move(help));
    // Reads the model's advances at each check, while column is copied into the closure.
    field.check = [&model, column](std::string_view text, const screen::check_context& context) {
        return to_form_result(check_tech(model, column, text, context.changed));
    };
    field.choices = model.tech_choices;
    field.on_disk = std::move(on_disk);
    field.full_text = text_full_text(tech_label, field.width());
    return field;
}

void end_table_edit(rules_model& model, const rules_model& on_disk, screen::form_result result,
                    const table_editor& editor) {
    // Any result but accept restores the table, so a new form_result would drop the edits unless
    // handled here.
    if (result == screen::form_result::accept) {
        encode_keeping_file_words(model, on_disk, editor.encode);
    } else {
        editor.decode(model);
    }
}

screen::form_result run_editor_form(const screen::form_layout& layout,
                                    screen::form_surface& surface, screen::key_source& keys,
                                    const editor_ending& end) {
    const screen::form_result result = screen::run_form(layout, surface, keys);
    // Runs before the return, so a caller that sees accept knows the ending is done. An empty end
    // would throw std::bad_function_call.
    end(result);
    return result;
}

screen::form_result run_editor_on_screen(const screen::form_layout& layout,
                                         screen::key_source& keys, const editor_ending& end) {
    return run_editor_on_screen(layout, keys, end, std::string(screen::status_save_hint));
}

screen::form_result run_editor_on_screen(const screen::form_layout& layout,
                                         screen::key_source& keys, const editor_ending& end,
                                         std::string save_hint) {
    const screen::form_result result =
        screen::run_terminal_form(layout, keys, screen::status_window_hooks(std::move(save_hint)));
    end(result);
    return result;
}

screen::form_result run_table_editor(rules_model& model, rules_model& on_disk,
                                     screen::key_source& keys, const table_editor& editor) {
    // The lambda may capture by reference because run_editor_on_screen calls it before returning
    // and does not keep it.
    return run_editor_on_screen(
        editor.make_form(model, on_disk), keys,
        [&](screen::form_result result) { end_table_edit(model, on_disk, result, editor); });
}

}  // namespace zor
