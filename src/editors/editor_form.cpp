#include "editors/editor_form.h"

#include <utility>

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
    return layout;
}

screen::form_record_list editor_record_list(std::size_t record_count) {
    screen::form_record_list list;
    list.row = 1;
    list.col = 0;
    list.visible_rows = 19;
    list.record_count = record_count;
    return list;
}

screen::form_field display_only(screen::form_field field) {
    field.display_only = true;
    return field;
}

screen::form_layout mark_changes(screen::form_layout layout, const screen::form_layout& on_disk) {
    for (std::size_t f = 0; f < layout.fields.size() && f < on_disk.fields.size(); ++f) {
        if (!layout.fields[f].display_only) layout.fields[f].on_disk = on_disk.fields[f].binding;
    }
    return layout;
}

screen::check_result to_form_result(const check_result& result) {
    if (!result.accepted) return screen::check_result::refuse(result.allowed);
    if (result.shown) return screen::check_result::accept_showing(*result.shown);
    return screen::check_result::accept();
}

screen::check_result check_byte_value(std::string_view text, const screen::check_context&) {
    return screen::parse_number(text) <= 255 ? screen::check_result::accept()
                                             : screen::check_result::refuse("0 to 255");
}

std::string text_full_text(std::string_view label, std::size_t width) {
    return std::string(label) + " takes at most " + std::to_string(width) + " characters";
}

screen::form_field make_tech_field(rules_model& model, std::size_t col,
                                   screen::text_binding binding, tech_check_fn check,
                                   std::string help) {
    screen::form_field field =
        screen::list_field(col, screen::text_picture(20), std::move(binding), std::move(help));
    field.check = [check](std::string_view text, const screen::check_context& context) {
        return to_form_result(check(context.record, text, context.changed));
    };
    field.choices = model.tech_choices;
    field.full_text = text_full_text("Tech", field.width());
    return field;
}

void end_table_edit(rules_model& model, screen::form_result result, table_codec encode,
                    table_codec decode) {
    if (result == screen::form_result::accept) {
        encode(model);
    } else {
        decode(model);
    }
}

void end_table_edit(rules_model& model, screen::form_result result, const table_editor& editor) {
    end_table_edit(model, result, editor.encode, editor.decode);
}

screen::form_result run_editor_form(const screen::form_layout& layout,
                                    screen::form_surface& surface, screen::key_source& keys,
                                    const editor_ending& end) {
    const screen::form_result result = screen::run_form(layout, surface, keys);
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
    return run_editor_on_screen(
        mark_changes(editor.make_form(model), editor.make_form(on_disk)), keys,
        [&](screen::form_result result) { end_table_edit(model, result, editor); });
}

}  // namespace zor
