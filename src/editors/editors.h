#pragma once
// The main menu's editor operations. Each returns 0: the menu stays open.

#include "rules/rules_model.h"

namespace zor {

int edit_units(rules_model& model);
int edit_improvements(rules_model& model);
int edit_terrain(rules_model& model);
int edit_leaders(rules_model& model);
int edit_saved_game(rules_model& model);

}  // namespace zor
