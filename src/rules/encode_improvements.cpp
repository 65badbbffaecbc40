// The scanned blocks (impr_block, terrain records 15..23) are written back
// through the block offsets of their gap bytes, which the full decode
// recorded when it scanned the block (rules_model::impr_gap_at and
// terrain_gap_at); they are never scanned again to find where a gap byte
// goes. This is what keeps the blocks sound when a value of 65..90 is
// written: such a value is the code of a capital letter, and a new scan
// would take it for the first letter of a name and misplace every later
// name, gap and value. Through the recorded offsets each gap byte goes back
// exactly where it came from, a value decodes back to itself, names are
// never written (no name byte is among the offsets), and every other byte
// keeps the value it was read with.
//
// The same holds across sessions: the scan that a full decode makes (after
// Update and a restart, or after LOAD) never starts a name at the value
// positions that follow an improvement's or a terrain record's name
// (name_scan.cpp), so the values written there read back as values.

#include "rules/block_layout.h"
#include "rules/encode.h"
#include "rules/gap_store.h"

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
        auto cost_at = static_cast<std::size_t>(impr_cost_position[static_cast<std::size_t>(impr_layout[i])]);
        store_if_changed(gap[cost_at], impr.cost);
        store_if_changed(gap[cost_at + 2], impr.maint);
        // Unlike units, an improvement's tech of exactly 67 keeps a high byte of 00.
        if (store_if_changed(gap[cost_at + 4], impr.tech))
            gap[cost_at + impr_tech_high_from_cost] = impr.tech >= tech_none_from + 1 ? 0xFF : 0x00;
    }
    // Pass 2: the gap store into the block. The last improvement's tech high
    // byte lies past the bytes that belong to gap 45 and has no offset.
    write_gaps(model.impr_block, model.impr_gaps, model.impr_gap_at);
}

}  // namespace zor
