#pragma once
// Encoders: edit tables -> raw blocks. Surgical: only value bytes, tech
// high bytes, trait words and gap bytes are written; never a name.

#include "rules/rules_model.h"

namespace zor {

void encode_units(rules_model& model);
void encode_improvements(rules_model& model);
void encode_terrain(rules_model& model);
void encode_leaders(rules_model& model);

// The four encoders in turn (the editors run one each; tests, the fuzz
// target and the benchmark run them all).
void encode_all_tables(rules_model& model);

}  // namespace zor
