#pragma once
// What the four rules editors share: the form window over the top 22 rows,
// the record list under the header line, the glue between the rules checks
// and the form's checks, and running a form to its end and then saving or
// throwing away what it changed.

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editors/field_checks.h"
#include "rules/rules_model.h"
#include "rules/table_columns.h"
#include "screen/form_bindings.h"
#include "screen/form_engine.h"
#include "screen/form_layout.h"

namespace zor {

// A form window at row 0, column 0, 22 rows by 80 columns, single border,
// with the title centred in its top border; no texts or fields yet. Its
// help box says that it edits `what` ("the unit types") of ZOR.EXE.
screen::form_layout make_editor_layout(std::string title, std::string_view what);

// The scrolling record list of a table editor: interior row 1, column 0,
// 19 rows on screen, one record per row.
screen::form_record_list editor_record_list(std::size_t record_count);

// The field, shown but never entered: the editors' name columns.
screen::form_field display_only(screen::form_field field);

// The form with each field marked against the same field of on_disk, the
// same form built over what the file holds: a value that differs from it
// is drawn as changed.
screen::form_layout mark_changes(screen::form_layout layout, const screen::form_layout& on_disk);

// A rules check's answer in the form's terms.
screen::check_result to_form_result(const check_result& result);

// Refuses a number above 255: the raw blocks keep one byte per value, so a
// larger number would silently reach the game as its low byte.
screen::check_result check_byte_value(std::string_view text, const screen::check_context& context);

// A number column of a table editor, its digits and help line as the
// column table gives them. Three digits could leave the byte, so they get
// check_byte_value; fewer cannot.
template <typename Rec>
screen::form_field number_field(std::size_t col, screen::field_binding binding,
                                const number_column<Rec>& column) {
    screen::form_field field =
        screen::list_field(col, screen::digit_picture(static_cast<std::size_t>(column.digits)),
                           std::move(binding), std::string(column.help));
    if (column.digits == 3) field.check = check_byte_value;
    field.full_text =
        std::string(column.label) + " takes 0 to " + std::to_string(column_max(column.digits));
    return field;
}

// One number field per column of the table, at the screen columns given,
// in the order of the column table.
template <typename Rec, std::size_t N>
void add_number_fields(screen::form_layout& layout, std::span<Rec> table,
                       const std::array<number_column<Rec>, N>& columns,
                       const std::array<std::size_t, N>& screen_cols) {
    for (std::size_t i = 0; i < N; ++i) {
        layout.fields.push_back(number_field(
            screen_cols[i], screen::bind_number(table, columns[i].member), columns[i]));
    }
}

// What a text field that is full refuses a further character with:
// "Trait 1 takes at most 13 characters".
std::string text_full_text(std::string_view label, std::size_t width);

// The tech column of a table: the check (check_unit_tech or
// check_impr_tech) on the field's record, the tech choice list on F2.
using tech_check_fn =
    std::function<check_result(std::size_t record, std::string_view text, bool changed)>;
screen::form_field make_tech_field(rules_model& model, std::size_t col,
                                   screen::text_binding binding, tech_check_fn check,
                                   std::string help);

// What an editor does once its form has ended: save after a confirmed F10
// (form_result::accept), restore after a confirmed ESC.
using editor_ending = std::function<void(screen::form_result)>;

// A table editor of the main menu: its form, and the encoder and decoder
// of its table.
using table_codec = void (*)(rules_model&);
struct table_editor {
    screen::form_layout (*make_form)(rules_model&);
    table_codec encode;
    table_codec decode;
};

// After a confirmed F10 the table goes into its raw block; after a confirmed
// ESC the table is decoded again from its raw block, which throws away what
// the form changed. (Whoever runs the editor learns from its result that
// ZOR.EXE no longer holds the raw blocks.)
void end_table_edit(rules_model& model, screen::form_result result, table_codec encode,
                    table_codec decode);
void end_table_edit(rules_model& model, screen::form_result result, const table_editor& editor);

// Runs the form on any surface and keys (the terminal, or a test's grid),
// then ends the editor with the form's result.
screen::form_result run_editor_form(const screen::form_layout& layout,
                                    screen::form_surface& surface, screen::key_source& keys,
                                    const editor_ending& end);

// Runs the form on the terminal with the status window below it, reading
// keys from the program's one key source, then ends the editor with the
// form's result, which it returns.
screen::form_result run_editor_on_screen(const screen::form_layout& layout,
                                         screen::key_source& keys, const editor_ending& end);
// The same with another first status line (a saved game's editor).
screen::form_result run_editor_on_screen(const screen::form_layout& layout,
                                         screen::key_source& keys, const editor_ending& end,
                                         std::string save_hint);
// on_disk: the rules as ZOR.EXE holds them, for the change marks.
screen::form_result run_table_editor(rules_model& model, rules_model& on_disk,
                                     screen::key_source& keys, const table_editor& editor);

}  // namespace zor
