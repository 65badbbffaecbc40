/*
 * Writes the four edit tables back, each into its own block.
 */
#include "rules/encode.h"

namespace zor {

void encode_all_tables(rules_model& model) {
    encode_units(model);
    encode_improvements(model);
    encode_terrain(model);
    encode_leaders(model);
}

}  // namespace zor
