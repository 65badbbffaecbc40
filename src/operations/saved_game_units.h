#pragma once
// The Saved Game item's F10: a saved game's unit types, as the unit editor
// left them, written into its unit block.

#include <cstddef>
#include <string>

#include "base/file_name.h"
#include "base/problem.h"
#include "base/result.h"
#include "files/history_keeping.h"
#include "files/saved_game.h"

namespace zor {

// What a save of the units did: `values` changed in `units` unit types, or
// nothing when the file held these bytes already, and the backup the write
// made, if any.
struct units_saved {
    file_name file;  // the saved game
    std::size_t values = 0;
    std::size_t units = 0;
    bool already_held = false;  // the file was left untouched
    std::string backup;
};

// Encodes `units` into the game's block (only the values that differ from
// it change their bytes) and writes the block into the saved game through
// the safe write, as long as the file is still the one that was read; the
// counts are against the block the game held. After a write, `game` holds
// the new block and remembers the new file; on failure it is left as it
// was, the file is unchanged and the problem says whether its backup was
// made. The history calls the write as `writer` does.
result<units_saved, problem> save_units(saved_game_block& game, const saved_units& units,
                                        const history_writer& writer = {});

}  // namespace zor
