#pragma once
// What the interactive run works on: the rules, the game program file they
// were read from, and a note for the description line.

#include <string>

#include "files/game_program.h"
#include "rules/rules_model.h"

namespace zor {

struct session {
    rules_model& model;
    game_program_file& game_program;
    // Shown on the description line once the menu is back, until the next key.
    std::string note = {};
};

}  // namespace zor
