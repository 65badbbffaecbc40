#include "rules/block_layout.h"
#include "rules/decode.h"
#include "rules/encode.h"

namespace zor {
namespace {

// The code by the text's first letter; "None", "Error" (but for trait2,
// where it reads as Expansionist) and anything else are 0.
std::uint8_t trait_code_of(std::size_t trait, const trait_field& field) {
    const char first = field[0];
    if (first == trait_code_one_letter[trait]) return 0x01;
    if (first == trait_code_minus_one_letter[trait]) return 0xFF;
    return 0x00;
}

}  // namespace

void encode_leaders(rules_model& model) {
    auto& block = model.leader_block;
    for (std::size_t l = 0; l < leader_count; ++l)
        for (std::size_t t = 0; t < trait_count; ++t) {
            if (!leader_has_trait(l, t)) continue;
            const trait_field& field = leader_trait(model.leader_table[l], t);
            const std::size_t at = leader_layout[l].trait_code[t];
            // A text that is what the word decodes to now was left alone: the
            // word keeps its bytes, an unknown code or an odd high byte too.
            if (text_of(field) == trait_text(t, block[at])) continue;
            const std::uint8_t code = trait_code_of(t, field);
            block[at] = code;
            block[at + 1] = code == 0xFF ? 0xFF : 0x00;
        }
}

}  // namespace zor
