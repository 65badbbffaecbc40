#include "rules/block_layout.h"
#include "rules/decode.h"
#include "rules/gap_store.h"

namespace zor {

void decode_improvements(rules_model& model) {
    // Names do not change between full decodes (no encoder writes one), so
    // only the gap bytes are read again, through the recorded offsets
    // (gap_store.h says why not by a new scan).
    if (!model.impr_gaps_recorded) record_impr_gaps(model);
    read_gaps(model.impr_gaps, model.impr_gap_at, model.impr_block);
    for (std::size_t i = 0; i < impr_count; ++i) {
        impr_rec& impr = model.impr_table[i];
        const auto& gap = model.impr_gaps[i + 1];
        const std::size_t cost_at = impr_cost_position_of(i);
        impr.cost = gap[cost_at];
        impr.maint = gap[cost_at + 2];
        impr.tech = gap[cost_at + 4];
        set_tech_name(model, impr.tech, impr.tech_name);
    }
}

}  // namespace zor
