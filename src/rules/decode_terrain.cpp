/*
 * Fills terrain_table from terrain_block: the fixed records' names straight from their places, the
 * other names through the gap recording, and every number from the refreshed gap store.
 */
#include "rules/block_layout.h"
#include "rules/decode.h"
#include "rules/gap_store.h"
#include "rules/table_columns.h"

namespace zor {

void decode_terrain(rules_model& model) {
    // While the flag is set no scan runs, and the scanned records keep the names they already
    // have.
    if (!model.terrain_gaps_recorded) record_terrain_gaps(model);
    for (std::size_t k = 0; k < terrain_fixed_count; ++k)
        for (std::size_t i = 0; i < terrain_name_size; ++i)
            model.terrain_table[k].name[i] =
                static_cast<char>(model.terrain_block[terrain_record_size * k + i]);
    read_gaps(model.terrain_gaps, model.terrain_gap_at, model.terrain_block);
    for (std::size_t k = 0; k < terrain_count; ++k) {
        terrain_rec& terrain = model.terrain_table[k];
        const auto& gap = model.terrain_gaps[k];
        decode_numbers(terrain, terrain_number_columns,
                       std::span<const std::uint8_t>(gap).subspan(terrain_value_position(k)));
    }
}

}  // namespace zor
