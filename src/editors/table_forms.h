#pragma once
// The forms of the four rules editors, built over the model's tables, and
// what each editor does with its table when its form has ended. Pure: tests
// run them without a terminal.

#include <functional>

#include "editors/editor_form.h"
#include "rules/rules_model.h"
#include "screen/form_engine.h"
#include "screen/form_layout.h"

namespace zor {

screen::form_layout make_unit_form(rules_model& model);
screen::form_layout make_improvement_form(rules_model& model);
screen::form_layout make_terrain_form(rules_model& model);
screen::form_layout make_leader_form(rules_model& model);

// Called on a confirmed F10 while unit_table holds a saved game's units
// (editing_saved_game is 1): it encodes them into the saved game's block
// and writes the file.
using saved_game_writer = std::function<void()>;

// The unit editor ends as a table editor (end_table_edit) while it works on
// the rules. On a saved game's units, a confirmed F10 calls write_saved
// instead (and does nothing when it is empty: those units must never reach
// unit_block), and a confirmed ESC leaves unit_table as the form left it.
void end_unit_edit(rules_model& model, screen::form_result result, const saved_game_writer& write_saved = {});

extern const table_editor improvement_editor;
extern const table_editor terrain_editor;
extern const table_editor leader_editor;

}  // namespace zor
