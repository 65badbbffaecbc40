#pragma once
// APPLY: the unit values of the rules (ZOR.EXE's unit_table) copied into a
// saved game, whose own copy of the unit table a changed ZOR.EXE does not
// reach.

#include <ostream>
#include <string>

#include "files/history_file.h"
#include "rules/rules_model.h"

namespace zor {

// Copies the eleven values of each of the 28 unit types (names stay) into
// the saved game's unit block, encoded as the saved-game editor encodes
// them, and writes it through the saved-game write. Prints one line,
// "NAME: 12 values changed" or "NAME: already matches ZOR.EXE" (and the
// backup note when it made one). A file that read_saved_game refuses (no
// saved game, ZOR.EXE, a backup) or that cannot be written is reported on
// its line, and the result is false.
// The history calls the write "APPLY".
bool apply_units_to_saved_game(const rules_model& model, const std::string& name, std::ostream& out,
                               history_writer writer = {});

}  // namespace zor
