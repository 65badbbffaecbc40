// Written back through the gap offsets the full decode recorded, never by
// a new scan: gap_store.h says why.

#include "rules/block_layout.h"
#include "rules/encode.h"
#include "rules/gap_store.h"
#include "rules/table_columns.h"

namespace zor {

void encode_improvements(rules_model& model) {
    if (!model.impr_gaps_recorded) record_impr_gaps(model);
    // Pass 1: the values into the gap store, refreshed from the block first
    // so that a value is compared with what the block holds now. The high
    // bytes of cost and maint stay as read, and so does a tech word whose
    // value did not change.
    read_gaps(model.impr_gaps, model.impr_gap_at, model.impr_block);
    for (std::size_t i = 0; i < impr_count; ++i) {
        const impr_rec& impr = model.impr_table[i];
        auto& gap = model.impr_gaps[i + 1];
        const auto values = std::span<std::uint8_t>(gap).subspan(impr_cost_position_of(i));
        encode_numbers(impr, impr_number_columns, values);
        encode_tech(impr.tech, impr_tech_column, values, true);
    }
    // Pass 2: the gap store into the block. The last improvement's tech high
    // byte lies past the bytes that belong to gap 45 and has no offset.
    write_gaps(model.impr_block, model.impr_gaps, model.impr_gap_at);
}

}  // namespace zor
