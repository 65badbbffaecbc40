#pragma once
// What the interactive run works on: the rules, the game program file they
// were read from, and what the run remembers between menu items.

#include <string>
#include <vector>

#include "files/game_program.h"
#include "rules/rules_model.h"

namespace zor {

struct session {
    rules_model& model;
    game_program_file& game_program;
    // True while ZOR.EXE holds what the raw blocks hold: an editor's F10 and
    // LOAD clear it, Update sets it, Quit asks before leaving without it.
    bool rules_up_to_date = true;
    // The name the Saved Game item offers next time.
    std::string saved_game_name = "zoril0.sve";
    // Shown at the foot of the screen once the menu is back, until the next
    // key: the last line on the description line, the one before above it.
    std::vector<std::string> note = {};
    // What was undone at the start (a write that was cut off), shown first.
    std::string recovered = {};
    // The rules as ZOR.EXE holds them: the editors mark what differs.
    // Update makes it the model again.
    rules_model on_disk = {};
    // The folders of -C, so that messages name files from where zoredit
    // was started.
    std::vector<std::string> folders = {};
};

}  // namespace zor
