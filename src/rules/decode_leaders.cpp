#include "rules/block_layout.h"
#include "rules/decode.h"

namespace zor {

// A decoded trait field holds its text whole: that is what lets the encoder
// tell a field the user left alone by its text.
static_assert([] {
    for (const auto& texts : trait_texts)
        for (std::string_view text : texts)
            if (text.size() >= std::tuple_size_v<trait_field>) return false;
    return trait_error_text.size() < std::tuple_size_v<trait_field>;
}());

// Code 1, 0 and -1 are the trait's three texts; any other code is an error.
std::string_view trait_text(std::size_t trait, std::uint8_t code) {
    switch (code) {
        case 0x01:
            return trait_texts[trait][0];
        case 0x00:
            return trait_texts[trait][1];
        case 0xFF:
            return trait_texts[trait][2];
        default:
            return trait_error_text;
    }
}

void decode_leaders(rules_model& model) {
    const auto& block = model.leader_block;
    for (std::size_t l = 0; l < leader_count; ++l) {
        const leader_layout_row& row = leader_layout[l];
        leader_rec& leader = model.leader_table[l];
        std::size_t length = 0;
        while (length < row.name_bytes && block[row.name_offset + length] != 0) {
            leader.name[length] = static_cast<char>(block[row.name_offset + length]);
            ++length;
        }
        leader.name[length] = '\0';
        for (std::size_t t = 0; t < trait_count; ++t) {
            // An absent trait's field keeps what it held.
            if (leader_has_trait(l, t))
                set_text(leader_trait(leader, t), trait_text(t, block[row.trait_code[t]]));
        }
    }
}

}  // namespace zor
