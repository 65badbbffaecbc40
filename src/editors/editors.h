#pragma once
// The main menu's editors. Each returns how its form ended: accept when
// the user saved with F10 (the raw blocks then hold more than ZOR.EXE).

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/problem.h"
#include "operations/saved_game_units.h"
#include "rules/rules_model.h"
#include "screen/form_engine.h"
#include "screen/form_layout.h"
#include "screen/keys.h"

namespace zor {

// A rules editor of the main menu: its form over the model's table, each
// value marked against on_disk (the rules as ZOR.EXE holds them), the
// encoder and decoder of its table, and where in its form a record's value
// (named by its key in the rules text) stands.
using table_codec = void (*)(rules_model&);
using value_field_finder = std::optional<screen::field_position> (*)(
    const screen::form_layout& layout, std::size_t record, std::string_view key);
struct table_editor {
    screen::form_layout (*make_form)(rules_model& model, rules_model& on_disk);
    table_codec encode;
    table_codec decode;
    value_field_finder field_of;
};

// In a form with a record list: the field of that key, on the record's row.
std::optional<screen::field_position> field_in_record_list(const screen::form_layout& layout,
                                                           std::size_t record,
                                                           std::string_view key);

extern const table_editor unit_editor;
extern const table_editor improvement_editor;
extern const table_editor terrain_editor;
extern const table_editor leader_editor;

// Runs the editor's form on the terminal, reading keys from the one key
// source the program made. After a confirmed F10 the table goes into its
// raw block; after a confirmed ESC it is decoded again from it.
screen::form_result run_table_editor(rules_model& model, rules_model& on_disk,
                                     screen::key_source& keys, const table_editor& editor);

// The editor of a rules text's table ("units", ...); none for another name
// (the advances, which no editor changes).
const table_editor* editor_of(std::string_view table);

// The form of the editor of `table`, its cursor starting in the value of
// record `record` named `key`; none when no editor shows that value.
std::optional<screen::form_layout> value_form(rules_model& model, rules_model& on_disk,
                                              std::string_view table, std::size_t record,
                                              std::string_view key);

// Runs that form as run_table_editor runs its editor's; none, with nothing
// shown, when no editor shows the value.
std::optional<screen::form_result> edit_rules_value(rules_model& model, rules_model& on_disk,
                                                    screen::key_source& keys,
                                                    std::string_view table, std::size_t record,
                                                    std::string_view key);

// The unit editor over a saved game's units, named file_name on its title
// and status line, marking the values that differ from on_disk (the units
// as the file holds them): a confirmed F10 calls save, a confirmed ESC
// leaves units as the form left them. The raw blocks are never touched.
screen::form_result edit_unit_records(rules_model& model, std::span<unit_rec> units,
                                      std::span<unit_rec> on_disk, std::string_view file_name,
                                      screen::key_source& keys, const std::function<void()>& save);

// The Saved Game item: asks for a saved game's name (offering and then
// keeping `name`), and edits that file's unit types; a file that cannot be
// read or written is told in a message box, in the words `word` gives.
// Returns what the last F10 wrote, for the menu to tell; none when nothing
// was saved. F10's question when the history cannot keep a version is
// worded by `word` too.
std::optional<units_saved> edit_saved_game(rules_model& model, std::string& name,
                                           screen::key_source& keys, const problem_wording& word);

}  // namespace zor
