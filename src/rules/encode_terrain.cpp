// Written through the recorded gap offsets, like the improvements: see
// encode_improvements.cpp for why.

#include "rules/block_layout.h"
#include "rules/encode.h"
#include "rules/gap_store.h"

namespace zor {

void encode_terrain(rules_model& model) {
    if (!model.terrain_gaps_recorded) record_terrain_gaps(model);
    for (std::size_t k = 0; k < terrain_count; ++k) {
        const terrain_rec& terrain = model.terrain_table[k];
        auto& gap = model.terrain_gaps[k];
        std::size_t at = k < terrain_fixed_count ? 0 : terrain_scanned_value_position;
        gap[at] = low_byte(terrain.mov);
        gap[at + 1] = low_byte(terrain.def);
        gap[at + 2] = low_byte(terrain.food);
        gap[at + 3] = low_byte(terrain.prod);
        gap[at + 4] = low_byte(terrain.trade);
    }
    // Fixed records' seven bytes, then the scanned records' gaps. Bytes
    // between record 14 and the name of record 15 have no offset: they stay
    // as read.
    write_gaps(model.terrain_block, model.terrain_gaps, model.terrain_gap_at);
}

}  // namespace zor
