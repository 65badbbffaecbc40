// Written through the recorded gap offsets, like the improvements: see
// gap_store.h for why.

#include "rules/block_layout.h"
#include "rules/encode.h"
#include "rules/gap_store.h"
#include "rules/table_columns.h"

namespace zor {

void encode_terrain(rules_model& model) {
    if (!model.terrain_gaps_recorded) record_terrain_gaps(model);
    // The store refreshed from the block, so that only the values that
    // differ from what the block holds now are written.
    read_gaps(model.terrain_gaps, model.terrain_gap_at, model.terrain_block);
    for (std::size_t k = 0; k < terrain_count; ++k) {
        const terrain_rec& terrain = model.terrain_table[k];
        auto& gap = model.terrain_gaps[k];
        encode_numbers(terrain, terrain_number_columns,
                       std::span<std::uint8_t>(gap).subspan(terrain_value_position(k)));
    }
    // Fixed records' seven bytes, then the scanned records' gaps. Bytes
    // between record 14 and the name of record 15 have no offset: they stay
    // as read.
    write_gaps(model.terrain_block, model.terrain_gaps, model.terrain_gap_at);
}

}  // namespace zor
