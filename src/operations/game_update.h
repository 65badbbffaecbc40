#pragma once
// Update: the rules as the editors left them written into ZOR.EXE.

#include <cstddef>
#include <string>

#include "base/problem.h"
#include "base/result.h"
#include "files/game_program.h"
#include "files/history_keeping.h"
#include "rules/rules_model.h"

namespace zor {

// What Update did: `values` changed in `records` (counted against the rules
// ZOR.EXE held), or nothing when ZOR.EXE held these bytes already, and the
// backup the write made, if any.
struct update_done {
    std::size_t values = 0;
    std::size_t records = 0;
    bool already_held = false;  // ZOR.EXE was left untouched
    std::string backup;
};

// Writes model's five raw blocks into ZOR.EXE at its rules offset through
// the safe write, as long as ZOR.EXE is still the file that was read; after
// a write, exe remembers the new file. `on_disk` is the rules as ZOR.EXE
// held them (its raw blocks count), for the counts. On failure nothing of ZOR.EXE was changed; the
// problem says whether its backup was made. The history calls the write as
// `writer` does.
result<update_done, problem> update_game_program(const rules_model& model,
                                                 const rules_model& on_disk, game_program_file& exe,
                                                 const history_writer& writer = {});

}  // namespace zor
