/*
 * Encodes edited units into a copy of a saved game's block, writes it, and updates the caller's
 * game only once the write has succeeded.
 */
#include "operations/saved_game_units.h"

namespace zor {

result<units_saved, problem> save_units(saved_game_block& game, const saved_units& units,
                                        const history_writer& writer) {
    save_unit_block_t block = game.block;
    encode_saved_units(units, block);
    saved_game_file file = game.file;
    const write_outcome written = write_saved_game(file, block, writer);
    if (!written) return failure{written.failure};
    units_saved saved;
    saved.file = file.name;
    saved.already_held = written.already_held;
    // Counted before game.block is replaced below; otherwise old and new would be the same block.
    if (!written.already_held) {
        saved.values = count_saved_unit_changes(game.block, block);
        saved.units = count_saved_units_changed(game.block, block);
    }
    saved.backup = written.backup_made;
    game.file = file;
    game.block = block;
    return saved;
}

}  // namespace zor
