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

// Each form marks a value that differs from the same value of on_disk
// (the records as the file holds them) as changed.

// The unit form works on the units it is given: the rules' unit_table, or a
// saved game's units; tech names and choices come from the model.
screen::form_layout make_unit_form(rules_model& model, std::span<unit_rec> units,
                                   std::span<unit_rec> on_disk);
screen::form_layout make_unit_form(rules_model& model, rules_model& on_disk);
// The unit form over a saved game's units: its title and help name the
// file, which F10 writes into.
screen::form_layout make_saved_game_unit_form(rules_model& model, std::span<unit_rec> units,
                                              std::span<unit_rec> on_disk,
                                              std::string_view file_name);
screen::form_layout make_improvement_form(rules_model& model, rules_model& on_disk);
screen::form_layout make_terrain_form(rules_model& model, rules_model& on_disk);
screen::form_layout make_leader_form(rules_model& model, rules_model& on_disk);

// How the unit editor ends on units other than the rules': a confirmed F10
// calls save; nothing else happens, so those units never reach unit_block.
void end_unit_record_edit(screen::form_result result, const std::function<void()>& save);

}  // namespace zor
