#pragma once
// APPLY: the unit values of the rules (ZOR.EXE's unit_table) copied into
// saved games, whose own copy of the unit table a changed ZOR.EXE does not
// reach; and DIFF of a saved game, which lists those values first.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "base/file_name.h"
#include "base/problem.h"
#include "base/result.h"
#include "files/history_keeping.h"
#include "files/saved_game.h"
#include "rules/rules_differences.h"
#include "rules/rules_model.h"

namespace zor {

// A value APPLY writes: value `value` (in unit_values order) of unit `unit`.
struct unit_value_change {
    std::size_t unit = 0;
    std::size_t value = 0;
};

// The unit values of the rules that the saved game's units hold otherwise,
// unit by unit in value order: what APPLY changes.
std::vector<unit_value_change> list_unit_changes(const rules_model& model,
                                                 const saved_units& units);

// What APPLY did with one named saved game.
struct saved_game_applied {
    file_name file;           // as typed, and as found on disk
    std::size_t changed = 0;  // values written; 0: it already matched ZOR.EXE
    std::string backup;       // the backup the write made, if it made one
};

// One saved game's outcome: done, or why not (why it could not be read as
// a saved game, or why its write stopped).
using saved_game_outcome = result<saved_game_applied, problem>;

// Told of each named file in the order named, each as soon as its outcome
// and those of the names before it are known, so that a run cut short has
// told which games it changed.
using saved_game_told = std::function<void(const saved_game_outcome& outcome)>;

// APPLY: copies the eleven values of each of the 28 unit types (names
// stay) into each named saved game's unit block, encoded as the saved-game
// editor encodes them, the games of one folder written as one batch
// (write_saved_games). A file named twice is changed once, and its second
// name then already matches. False when any file was not done. The
// history calls the write "APPLY".
bool apply_units_to_saved_games(const rules_model& model, const std::vector<std::string>& names,
                                const saved_game_told& told, history_writer writer = {});

// DIFF of a saved game's unit block: a difference per value APPLY would
// change, the value as it would be before APPLY (the saved game's) as
// `was` and ZOR.EXE's, which APPLY writes, as `now`; the unit is named as
// the saved game names it.
std::vector<rules_difference> list_saved_game_differences(const rules_model& model,
                                                          const save_unit_block_t& block);

}  // namespace zor
