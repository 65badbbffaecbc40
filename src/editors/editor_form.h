#pragma once
// What the four rules editors share: the form window over the rows above
// the status rows, the record list under the header line, the glue between
// the rules checks and the form's checks, and running a form to its end and
// then saving or throwing away what it changed.

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editors/editors.h"
#include "editors/field_checks.h"
#include "rules/rules_model.h"
#include "rules/table_columns.h"
#include "rules/value_checks.h"
#include "rules/value_meanings.h"
#include "screen/form_bindings.h"
#include "screen/form_engine.h"
#include "screen/form_layout.h"

namespace zor {

// A form window at row 0, column 0, 22 rows by 80 columns on the standard
// screen (it gains or loses the rows a screen of another size does, as does
// its record list), single border, with the title centred in its top
// border; no texts or fields yet. Its help box says that it edits `what`
// ("the unit types") of ZOR.EXE.
screen::form_layout make_editor_layout(std::string title, std::string_view what);

// The scrolling record list of a table editor: interior row 1, column 0,
// 19 rows on the standard screen, one record per row.
screen::form_record_list editor_record_list(std::size_t record_count);

// The field, shown but never entered: the editors' name columns.
screen::form_field display_only(screen::form_field field);

// A rules check's answer in the form's terms.
screen::field_verdict to_form_result(const value_check& result);

// Refuses a typed number above max ("0 to 255"): three digits could leave
// the one byte the raw blocks keep, and a larger number would silently
// reach the game as its low byte. A value the user left alone passes.
screen::field_check check_at_most(int max);

// What the description line says of a coded number field's text as it
// stands, typed or stored: its meaning, or nothing, so that the help shows.
std::function<std::string(std::string_view)> describe_typed_value(const value_meanings& meanings,
                                                                  int max);

// A number column of a table editor, its digits, range and help line as
// the column table gives them.
template <typename Rec>
screen::form_field number_field(std::size_t col, screen::field_binding binding,
                                const number_column<Rec>& column) {
    screen::form_field field =
        screen::list_field(col, screen::digit_picture(static_cast<std::size_t>(column.digits)),
                           std::move(binding), std::string(column.help));
    field.check = check_at_most(column.max());
    field.full_text = std::string(column.label) + " takes 0 to " + std::to_string(column.max());
    if (column.meanings)
        field.describe_value = describe_typed_value(*column.meanings, column.max());
    return field;
}

// The field's changes named as the screen shows the value: the record's
// name and the column's label ("Thornguard Atk"); key is the value's name
// in the rules text.
template <typename Rec>
void name_changes(screen::form_field& field, std::span<Rec> table, std::string_view label,
                  std::string_view key) {
    field.record_name = screen::bind_text(table, &Rec::name);
    field.label = std::string(label);
    field.key = std::string(key);
}

// One number field per column of the table, at the screen columns given,
// in the order of the column table, each marked against the same value of
// on_disk (the records as the file holds them).
template <typename Rec, std::size_t N>
void add_number_fields(screen::form_layout& layout, std::span<Rec> table, std::span<Rec> on_disk,
                       const std::array<number_column<Rec>, N>& columns,
                       const std::array<std::size_t, N>& screen_cols) {
    for (std::size_t i = 0; i < N; ++i) {
        screen::form_field field =
            number_field(screen_cols[i], screen::bind_number(table, columns[i].member), columns[i]);
        field.on_disk = screen::bind_number(on_disk, columns[i].member);
        name_changes(field, table, columns[i].label, columns[i].key);
        layout.fields.push_back(std::move(field));
    }
}

// What a text field that is full refuses a further character with:
// "Trait 1 takes at most 13 characters".
std::string text_full_text(std::string_view label, std::size_t width);

// The tech column of a table: shows a record's tech_name, and takes the
// text the form stores into it (a changed field, once check_tech has
// passed it) as an advance name that sets tech and tech_name together
// (set_tech_by_name). The model lends the advance names and must outlive it.
template <typename Rec>
screen::text_binding bind_tech(const rules_model& model, std::span<Rec> table,
                               const tech_column& column) {
    screen::text_binding binding = screen::bind_text(table, &Rec::tech_name);
    binding.set = [&model, table, column](std::size_t record, std::string_view text) {
        Rec& rec = screen::detail::record_at(table, record);
        set_tech_by_name(model, text, column.trim_names, rec.tech, rec.tech_name);
    };
    return binding;
}

// The tech column's name on the screen.
inline constexpr std::string_view tech_label = "Tech";

// The tech field of a table at screen column col: bound by bind_tech,
// checked by check_tech, the tech choice list on F2, and marked against
// on_disk (the records as the file holds them).
screen::form_field make_tech_field(const rules_model& model, std::size_t col,
                                   screen::text_binding binding, screen::text_binding on_disk,
                                   const tech_column& column, std::string help);

template <typename Rec>
screen::form_field make_tech_field(const rules_model& model, std::size_t col, std::span<Rec> table,
                                   std::span<Rec> on_disk, const tech_column& column,
                                   std::string help) {
    screen::form_field field =
        make_tech_field(model, col, bind_tech(model, table, column),
                        screen::bind_text(on_disk, &Rec::tech_name), column, std::move(help));
    name_changes(field, table, tech_label, tech_key);
    return field;
}

// What an editor does once its form has ended: save after a confirmed F10
// (form_result::accept), restore after a confirmed ESC.
using editor_ending = std::function<void(screen::form_result)>;

// After a confirmed F10 the table goes into its raw block, a value put back
// (Ctrl-E, or typed again) as the bytes on_disk holds for it; after a
// confirmed ESC the table is decoded again from its raw block, which throws
// away what the form changed. (Whoever runs the editor learns from its
// result that ZOR.EXE no longer holds the raw blocks.)
void end_table_edit(rules_model& model, const rules_model& on_disk, screen::form_result result,
                    const table_editor& editor);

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

}  // namespace zor
