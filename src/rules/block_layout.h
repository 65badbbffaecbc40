#pragma once
// Where things lie inside the raw rules blocks. The decoders and the
// encoders take their offsets from here; the fixture generator keeps its
// own copy written out as numbers, so that a wrong value here shows up as
// a failing test rather than agreeing with itself.

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>

#include "rules/edit_tables.h"
#include "rules/rules_model.h"

namespace zor {

// The byte an encoder stores for a 16-bit edit-table number: its low 8 bits
// (300 is stored as 44).
constexpr std::uint8_t low_byte(std::int16_t value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}

// Stores a value's low byte over the byte it was decoded from, but only when
// the table's value is not what that byte decodes to (the byte zero-extended).
// A value the user left alone thus keeps its byte, and says so: the bytes
// that go with it (a tech word's high byte) stay as read too, odd or not.
constexpr bool store_if_changed(std::uint8_t& stored, std::int16_t value) {
    if (value == stored) return false;
    stored = low_byte(value);
    return true;
}

// --- unit_block: 28 records of 34 bytes, except record 17 (33 bytes: its
// name field is one byte short), then 10 bytes nobody reads.
constexpr std::size_t unit_record_size = 34;
constexpr std::size_t unit_short_record = 17;
constexpr std::size_t unit_name_size = 12;
constexpr std::size_t unit_value_count = 11;
constexpr std::size_t unit_value_area_size = 22;
// Record 17 keeps only this many characters of its name in the table.
constexpr std::size_t unit_short_name_length = 4;

constexpr std::size_t unit_record_start(std::size_t unit) {
    return unit <= unit_short_record ? unit_record_size * unit : unit_record_size * unit - 1;
}
constexpr std::size_t unit_value_area(std::size_t unit) {
    return unit_record_start(unit) +
           (unit == unit_short_record ? unit_name_size - 1 : unit_name_size);
}
// Value i (rpl typ mov mx atk def cost vis carry spcl tech) at value area + 2i;
// the tech word's high byte is the last byte of the value area.
constexpr std::size_t unit_tech_value = 10;
constexpr std::size_t unit_records_end = unit_record_start(unit_count);
static_assert(unit_records_end == 951);

// --- impr_block: gap 0, then 45 times name + gap; after the 45th name's end
// byte, 11 more bytes belong to gap 45.
constexpr std::size_t impr_tail_size = 11;
constexpr std::size_t impr_name_max = 25;
// Position of the tech word's high byte in the improvement's gap entry,
// relative to its cost position.
constexpr std::size_t impr_tech_high_from_cost = 5;

// The cost position (impr_cost_position) of an improvement's layout class.
constexpr std::size_t impr_cost_position_of(std::size_t impr) {
    return static_cast<std::size_t>(
        impr_cost_position[static_cast<std::size_t>(impr_layout[impr])]);
}

// --- terrain_block: 15 fixed records of 19 bytes, then 9 scanned records.
constexpr std::size_t terrain_fixed_count = 15;
constexpr std::size_t terrain_record_size = 19;
constexpr std::size_t terrain_name_size = 12;
constexpr std::size_t terrain_fixed_gap_size = 7;  // record bytes 12..18
constexpr std::size_t terrain_scan_start = terrain_fixed_count * terrain_record_size;
static_assert(terrain_scan_start == 285);
// Values of scanned records, positions in their gap entry (mov def food prod trade).
constexpr std::size_t terrain_scanned_value_position = 7;
constexpr std::size_t terrain_value_count = 5;
// Where terrain type k's values lie in its gap entry.
constexpr std::size_t terrain_value_position(std::size_t k) {
    return k < terrain_fixed_count ? 0 : terrain_scanned_value_position;
}
// Bytes after the last scanned name's end byte that belong to gap 23.
constexpr std::size_t terrain_tail_size = 17;
constexpr std::size_t terrain_name_max = 11;

constexpr std::size_t tech_name_max = 20;

// --- leader_block: fixed records. A trait offset of 0 means the leader's
// record has no code for that trait.
struct leader_layout_row {
    std::size_t name_offset;
    std::size_t name_bytes;
    std::array<std::size_t, trait_count> trait_code;
};
constexpr std::array<leader_layout_row, leader_count> leader_layout{{
    {0, 6, {0, 25, 27}},
    {33, 9, {65, 67, 69}},
    {75, 9, {118, 120, 122}},
    {128, 8, {0, 0, 158}},
    {164, 11, {197, 199, 201}},
    {207, 9, {0, 235, 237}},
    {243, 8, {271, 273, 275}},
    {291, 6, {318, 320, 322}},
    {328, 5, {351, 353, 355}},
    {361, 8, {402, 404, 406}},
    {412, 9, {0, 440, 442}},
    {448, 12, {0, 0, 492}},
    {498, 11, {0, 542, 544}},
    {550, 12, {582, 584, 586}},
}};

constexpr bool leader_has_trait(std::size_t leader, std::size_t trait) {
    return leader_layout[leader].trait_code[trait] != 0;
}

// Every name fits its field with its NUL, every trait word fits the block.
static_assert([] {
    for (const auto& row : leader_layout) {
        if (row.name_bytes >= std::tuple_size_v<decltype(leader_rec::name)>) return false;
        for (std::size_t code : row.trait_code)
            if (code + 1 >= leader_block_size) return false;
    }
    return true;
}());

inline trait_field& leader_trait(leader_rec& leader, std::size_t trait) {
    return trait == 0 ? leader.trait1 : trait == 1 ? leader.trait2 : leader.trait3;
}
inline const trait_field& leader_trait(const leader_rec& leader, std::size_t trait) {
    return trait == 0 ? leader.trait1 : trait == 1 ? leader.trait2 : leader.trait3;
}

// The first letters that select code 1 and code -1 for each trait; every
// other text is code 0.
constexpr std::array<char, trait_count> trait_code_one_letter{'A', 'E', 'C'};
constexpr std::array<char, trait_count> trait_code_minus_one_letter{'F', 'P', 'M'};

}  // namespace zor
