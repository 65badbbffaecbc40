#include "rules/block_layout.h"
#include "rules/encode.h"

namespace zor {

void encode_leaders(rules_model& model) {
    auto& block = model.leader_block;
    for (std::size_t l = 0; l < leader_count; ++l)
        for (std::size_t t = 0; t < trait_count; ++t) {
            if (!leader_has_trait(l, t)) continue;
            // The code by the text's first letter; "None", "Error" (but for
            // trait2, where it reads as Expansionist) and anything else are 0.
            char first = leader_trait(model.leader_table[l], t)[0];
            std::uint8_t code = first == trait_code_one_letter[t] ? 0x01
                                : first == trait_code_minus_one_letter[t] ? 0xFF
                                                                          : 0x00;
            std::size_t at = leader_layout[l].trait_code[t];
            block[at] = code;
            block[at + 1] = code == 0xFF ? 0xFF : 0x00;
        }
}

}  // namespace zor
