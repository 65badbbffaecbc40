#pragma once
// The rules and ZOR.EXE of a test folder as start-up reads them.

#include <gtest/gtest.h>

#include "files/game_program.h"
#include "rules/rules_model.h"
#include "temp_folder.h"

namespace zor::testing {

struct read_game {
    rules_model model;
    game_program_file exe;
};

inline read_game model_read_from(const temp_folder& folder) {
    read_game game;
    game.exe.path = folder / "ZOR.EXE";
    EXPECT_TRUE(read_rules_region(game.model, game.exe));
    return game;
}

}  // namespace zor::testing
