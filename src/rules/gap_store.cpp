#include "rules/gap_store.h"

#include "rules/block_layout.h"

namespace zor {

void record_impr_gaps(rules_model& model) {
    scan_result found = scan_impr_block(model.impr_block);
    for (std::size_t i = 0; i < impr_count; ++i)
        copy_name(model.impr_table[i].name, model.impr_block, found, i);
    for (std::size_t e = 0; e < model.impr_gap_at.size(); ++e)
        record_gap(model.impr_gap_at[e], e < found.gaps.size() ? found.gaps[e] : block_span{});
    model.impr_gaps_recorded = true;
}

void record_terrain_gaps(rules_model& model) {
    for (std::size_t k = 0; k < terrain_fixed_count; ++k)
        record_gap(model.terrain_gap_at[k],
                   {terrain_record_size * k + terrain_name_size, terrain_fixed_gap_size});
    // gaps[0], any bytes between record 14's fixed bytes and the name of
    // record 15, belongs to no record: it is neither read into a gap entry
    // nor ever written back. (Stored over entry 14, as a plain scan would
    // do, it would hide record 14's own values and get them written over it.)
    scan_result found = scan_terrain_block(model.terrain_block);
    for (std::size_t k = terrain_fixed_count; k < terrain_count; ++k) {
        std::size_t j = k - terrain_fixed_count;
        copy_name(model.terrain_table[k].name, model.terrain_block, found, j);
        record_gap(model.terrain_gap_at[k],
                   j + 1 < found.gaps.size() ? found.gaps[j + 1] : block_span{});
    }
    model.terrain_gaps_recorded = true;
}

}  // namespace zor
