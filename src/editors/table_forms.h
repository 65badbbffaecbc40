#pragma once
// The forms of the four rules editors, built over the model's tables, and
// what each editor does with its table when its form has ended. Pure: tests
// run them without a terminal.

#include <functional>
#include <span>

#include "editors/editor_form.h"
#include "rules/rules_model.h"
#include "screen/form_engine.h"
#include "screen/form_layout.h"

namespace zor {

// The unit form works on the units it is given: the rules' unit_table, or a
// saved game's units; tech names and choices come from the model.
screen::form_layout make_unit_form(rules_model& model, std::span<unit_rec> units);
screen::form_layout make_unit_form(rules_model& model);
// The unit form over a saved game's units: its title and help name the
// file, which F10 writes into.
screen::form_layout make_saved_game_unit_form(rules_model& model, std::span<unit_rec> units,
                                              std::string_view file_name);
screen::form_layout make_improvement_form(rules_model& model);
screen::form_layout make_terrain_form(rules_model& model);
screen::form_layout make_leader_form(rules_model& model);

// How the unit editor ends on units other than the rules': a confirmed F10
// calls save; nothing else happens, so those units never reach unit_block.
void end_unit_record_edit(screen::form_result result, const std::function<void()>& save);

extern const table_editor improvement_editor;
extern const table_editor terrain_editor;
extern const table_editor leader_editor;

}  // namespace zor
