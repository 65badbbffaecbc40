#pragma once
// APPLY: the unit values of the rules (ZOR.EXE's unit_table) copied into a
// saved game, whose own copy of the unit table a changed ZOR.EXE does not
// reach; and DIFF of a saved game, which shows those values first.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "files/history_keeping.h"
#include "files/saved_game.h"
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

// APPLY: copies the eleven values of each of the 28 unit types (names
// stay) into each named saved game's unit block, encoded as the saved-game
// editor encodes them, the games of one folder written as one batch
// (write_saved_games). Prints a line for each name, in their order, as
// soon as it is known: "NAME: 12 values changed" (and the backup note when
// it made one) or "NAME: already matches ZOR.EXE"; a file that
// read_saved_game refuses (no saved game, ZOR.EXE, a backup) or that
// cannot be written is reported on its line. A file named twice is
// changed once. False when any file was not done. The history calls the
// write "APPLY".
bool apply_units_to_saved_games(const rules_model& model, const std::vector<std::string>& names,
                                std::ostream& out, history_writer writer = {});

// DIFF of a saved game's unit block: a line per value APPLY would change,
// as DIFF prints a difference, the value as it would be before APPLY (the
// saved game's) first and ZOR.EXE's, which APPLY writes, second; the unit
// is named as the saved game names it. The header lines name the saved
// game as `shown` and ZOR.EXE as DIFF names it. Returns rules_same or
// rules_differ.
int diff_saved_game(const rules_model& model, const save_unit_block_t& block,
                    std::string_view shown, std::ostream& out);

}  // namespace zor
