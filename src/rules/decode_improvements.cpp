#include "rules/block_layout.h"
#include "rules/decode.h"
#include "rules/gap_store.h"
#include "rules/table_columns.h"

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
        const auto values = std::span<const std::uint8_t>(gap).subspan(impr_cost_position_of(i));
        decode_numbers(impr, impr_number_columns, values);
        impr.tech = values[impr_tech_column.at];
        set_tech_name(model, impr.tech, impr.tech_name);
    }
}

}  // namespace zor
