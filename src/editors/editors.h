#pragma once
// The main menu's editor operations. Each returns 0: the menu stays open.

#include <functional>

#include "rules/rules_model.h"

namespace zor {

int edit_units(rules_model& model);
// The unit editor for the saved-game editor, which has put a saved game's
// units into unit_table and set editing_saved_game to 1: a confirmed F10
// calls write_saved_game (encode the units into the saved game's block and
// write the file) instead of touching unit_block; a confirmed ESC leaves
// unit_table as the form left it.
int edit_units(rules_model& model, const std::function<void()>& write_saved_game);
int edit_improvements(rules_model& model);
int edit_terrain(rules_model& model);
int edit_leaders(rules_model& model);
int edit_saved_game(rules_model& model);

}  // namespace zor
