#pragma once
// Encoders: edit tables -> raw blocks. Surgical: only value bytes, tech
// high bytes, trait words and gap bytes are written; never a name. And only
// for a value that is not what its bytes decode to now, so an encode right
// after a decode changes no byte, whatever the block holds (odd high bytes
// and unknown trait codes included).

#include <cstdint>
#include <span>

#include "rules/block_layout.h"
#include "rules/rules_model.h"

namespace zor {

void encode_units(rules_model& model);
void encode_improvements(rules_model& model);
void encode_terrain(rules_model& model);
void encode_leaders(rules_model& model);

// The four encoders in turn (the editors run one each; tests, the fuzz
// target and the benchmark run them all).
void encode_all_tables(rules_model& model);

// One unit's values into a value area laid out as unit_block's, which a
// saved game's records share: 11 words, tech last. A changed tech also sets
// its word's high byte (0xFF from 67 on), where with_tech_high says the area
// has one that may be written.
void encode_unit_values(const unit_rec& unit, std::span<std::uint8_t, unit_value_area_size> area,
                        bool with_tech_high);

}  // namespace zor
