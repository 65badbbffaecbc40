#include "rules/file_words.h"

#include <array>
#include <cstdint>
#include <vector>

#include "base/fixed_text.h"
#include "rules/block_layout.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "rules/rules_text_cells.h"
#include "rules/table_columns.h"

namespace zor {
namespace {

// Where a word's two bytes lie in its block; -1: a byte no encoder writes.
struct word_at {
    std::int32_t low = -1;
    std::int32_t high = -1;
};

word_at unit_tech_word(std::size_t k) {
    const auto at = static_cast<std::int32_t>(unit_value_area(k) + unit_tech_column.at);
    return {at, k + 1 < unit_count ? at + 1 : -1};
}

// Through the gap offsets of the model's own decode: a LOADed block may
// lie otherwise than the file's.
word_at impr_tech_word(const rules_model& model, std::size_t i) {
    const auto& at = model.impr_gap_at[i + 1];
    const std::size_t p = impr_cost_position_of(i) + impr_tech_column.at;
    return {p < impr_gap_size ? at[p] : -1, p + 1 < impr_gap_size ? at[p + 1] : -1};
}

word_at trait_code_word(std::size_t l, std::size_t t) {
    const auto at = static_cast<std::int32_t>(leader_layout[l].trait_code[t]);
    return {at, at + 1};
}

template <std::size_t N>
bool in_block(std::int32_t at) {
    return at >= 0 && static_cast<std::size_t>(at) < N;
}

template <std::size_t N>
std::uint8_t byte_at(const std::array<std::uint8_t, N>& block, std::int32_t at) {
    return block[static_cast<std::size_t>(at)];
}

// A word the encode is about to write, and where the file keeps it.
struct file_word {
    word_at at;
    word_at file_at;
};

// A tech word the encoder writes: its value is not what its low byte holds
// (store_if_changed).
template <std::size_t N>
bool tech_written(std::int16_t tech, const std::array<std::uint8_t, N>& block, word_at at) {
    return in_block<N>(at.low) && tech != byte_at(block, at.low);
}

template <std::size_t N>
void copy_file_words(std::array<std::uint8_t, N>& block, const std::array<std::uint8_t, N>& file,
                     const std::vector<file_word>& words) {
    for (const file_word& word : words)
        for (const auto& [to, from] :
             {std::array{word.at.low, word.file_at.low}, {word.at.high, word.file_at.high}})
            if (in_block<N>(to) && in_block<N>(from))
                block[static_cast<std::size_t>(to)] = byte_at(file, from);
}

}  // namespace

void encode_keeping_file_words(rules_model& model, const rules_model& on_disk,
                               table_encoder encode) {
    // Found before the encode, by the encoders' own test of a changed word,
    // in the tables `encode` writes alone.
    const auto writes = [encode](table_encoder table) {
        return encode == table || encode == encode_all_tables;
    };
    std::vector<file_word> units;
    for (std::size_t k = 0; k < unit_count && writes(encode_units); ++k) {
        const std::int16_t tech = model.unit_table[k].tech;
        if (tech == on_disk.unit_table[k].tech &&
            tech_written(tech, model.unit_block, unit_tech_word(k)))
            units.push_back({unit_tech_word(k), unit_tech_word(k)});
    }
    std::vector<file_word> improvements;
    for (std::size_t i = 0; i < impr_count && writes(encode_improvements); ++i) {
        const std::int16_t tech = model.impr_table[i].tech;
        if (tech == on_disk.impr_table[i].tech &&
            tech_written(tech, model.impr_block, impr_tech_word(model, i)))
            improvements.push_back({impr_tech_word(model, i), impr_tech_word(on_disk, i)});
    }
    std::vector<file_word> leaders;
    for (std::size_t l = 0; l < leader_count && writes(encode_leaders); ++l)
        for (std::size_t t = 0; t < trait_count; ++t) {
            if (!leader_has_trait(l, t)) continue;
            const trait_field& field = leader_trait(model.leader_table[l], t);
            const word_at at = trait_code_word(l, t);
            if (trait_word(field) == trait_word(leader_trait(on_disk.leader_table[l], t)) &&
                text_of(field) != trait_text(t, byte_at(model.leader_block, at.low)))
                leaders.push_back({at, at});
        }
    encode(model);
    copy_file_words(model.unit_block, on_disk.unit_block, units);
    copy_file_words(model.impr_block, on_disk.impr_block, improvements);
    copy_file_words(model.leader_block, on_disk.leader_block, leaders);
}

}  // namespace zor
