#pragma once
// The main menu's editors. Each returns how its form ended: accept when
// the user saved with F10 (the raw blocks then hold more than ZOR.EXE).

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "rules/rules_model.h"
#include "screen/form_engine.h"
#include "screen/keys.h"

namespace zor {

// Every editor reads its keys from the one key source the program made,
// and marks the values that differ from on_disk, the rules as ZOR.EXE
// holds them.
screen::form_result edit_units(rules_model& model, rules_model& on_disk, screen::key_source& keys);
screen::form_result edit_improvements(rules_model& model, rules_model& on_disk,
                                      screen::key_source& keys);
screen::form_result edit_terrain(rules_model& model, rules_model& on_disk,
                                 screen::key_source& keys);
screen::form_result edit_leaders(rules_model& model, rules_model& on_disk,
                                 screen::key_source& keys);

// The unit editor over a saved game's units, named file_name on its title
// and status line, marking the values that differ from on_disk (the units
// as the file holds them): a confirmed F10 calls save, a confirmed ESC
// leaves units as the form left them. The raw blocks are never touched.
screen::form_result edit_unit_records(rules_model& model, std::span<unit_rec> units,
                                      std::span<unit_rec> on_disk, std::string_view file_name,
                                      screen::key_source& keys, const std::function<void()>& save);

// The Saved Game item: asks for a saved game's name (offering and then
// keeping `name`), and edits that file's unit types. Returns the note for
// the description line when a save made the file's backup, else "".
std::string edit_saved_game(rules_model& model, std::string& name, screen::key_source& keys);

}  // namespace zor
