#pragma once
// The unit-type block of a saved game (zoril0.sve, zoril1.sve, ...) and how
// a saved game is told from any other file by it: 28 records of 34 bytes
// at offset 8968, each beginning with the unit's name.

#include <cstddef>
#include <cstdint>
#include <span>

#include "rules/block_layout.h"
#include "rules/edit_tables.h"

namespace zor {

constexpr std::size_t save_unit_offset = 8968;
constexpr std::size_t save_unit_record_size = 34;
constexpr std::size_t save_unit_block_size = unit_count * save_unit_record_size;
static_assert(save_unit_block_size == 952);
// A file shorter than this cannot hold the block.
constexpr std::size_t saved_game_min_size = save_unit_offset + save_unit_block_size;

// Whether a record's 12-byte name field holds a unit name as the game
// writes one: a letter (A to Z, a to z) first, then text up to a NUL inside
// the field. Text is every byte but the control codes (below 32, and 127),
// so code page 437's letters above 127 count; what follows the NUL is not
// looked at. An empty name, a field without a NUL or a control code before
// it is no unit name.
bool is_saved_unit_name(std::span<const std::uint8_t> field);

// Whether the block (save_unit_block_size bytes) holds a unit name in each
// of its 28 records. No other file the player keeps beside the game (texts,
// the game program, rules data) has this at offset 8968.
bool holds_saved_unit_names(std::span<const std::uint8_t> block);

}  // namespace zor
