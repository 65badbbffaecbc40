#pragma once
// The rules of ZOR.EXE as zoredit starts: read once, before any command or
// the editor works on them.

#include <cstdint>
#include <string>

#include "base/problem.h"
#include "base/result.h"
#include "files/game_program.h"
#include "rules/rules_model.h"

namespace zor {

struct game_rules {
    rules_model model;
    game_program_file program;
};

// ZOR.EXE's rules, looked for at rules_offset first (-1: none given), and
// where the file was found with its stamp; or why they cannot be had.
result<game_rules, problem> read_game_rules(std::int32_t rules_offset,
                                            const std::string& path = game_program_name);

}  // namespace zor
