#pragma once
// The one rules model: raw blocks as read, the edit tables decoded from
// them and the gap stores. The program has one instance; tests
// build their own.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/edit_tables.h"

namespace zor {

constexpr std::size_t terrain_block_size = 592;
constexpr std::size_t tech_block_size = 1484;
constexpr std::size_t impr_block_size = 1143;
constexpr std::size_t unit_block_size = 961;
constexpr std::size_t leader_block_size = 588;
constexpr std::size_t rules_region_size =
    terrain_block_size + tech_block_size + impr_block_size + unit_block_size + leader_block_size;
static_assert(rules_region_size == 4768);

constexpr std::size_t impr_gap_size = 13;
constexpr std::size_t terrain_gap_size = 19;

using terrain_block_t = std::array<std::uint8_t, terrain_block_size>;
using tech_block_t = std::array<std::uint8_t, tech_block_size>;
using impr_block_t = std::array<std::uint8_t, impr_block_size>;
using unit_block_t = std::array<std::uint8_t, unit_block_size>;
using leader_block_t = std::array<std::uint8_t, leader_block_size>;

// Where each gap byte of a scanned block lies, as found by the scan of the
// block's first decode. -1: that gap position has no byte in the block.
// Values are written back through these offsets, never by a new scan: see
// gap_store.h for why.
template <std::size_t Entries, std::size_t Size>
using gap_offsets = std::array<std::array<std::int16_t, Size>, Entries>;

struct rules_model {
    // Raw blocks, in the order of the rules region.
    terrain_block_t terrain_block{};
    tech_block_t tech_block{};
    impr_block_t impr_block{};
    unit_block_t unit_block{};
    leader_block_t leader_block{};

    // Edit tables.
    std::array<tech_name_field, tech_count> tech_names{};
    std::array<unit_rec, unit_count> unit_table{};
    std::array<impr_rec, impr_count> impr_table{};
    std::array<terrain_rec, terrain_count> terrain_table{};
    std::array<leader_rec, leader_count> leader_table{};

    // Gap stores and where their bytes lie in the blocks.
    std::array<std::array<std::uint8_t, impr_gap_size>, impr_count + 1> impr_gaps{};
    std::array<std::array<std::uint8_t, terrain_gap_size>, terrain_count> terrain_gaps{};
    gap_offsets<impr_count + 1, impr_gap_size> impr_gap_at{};
    gap_offsets<terrain_count, terrain_gap_size> terrain_gap_at{};
    // Set once a scan has filled impr_gap_at / terrain_gap_at; until then
    // the per-table decoders and the encoders scan their block first.
    bool impr_gaps_recorded = false;
    bool terrain_gaps_recorded = false;

    // Rows of the tech choice list: the 67 advance names, then "None".
    std::vector<std::string> tech_choices;

    // Where the rules region lies in ZOR.EXE; -1 until it is found.
    std::int32_t rules_offset = -1;
};

}  // namespace zor
