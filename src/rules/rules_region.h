#pragma once
// Where the rules region lies in ZOR.EXE, and its five blocks as one run of
// bytes.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "rules/rules_model.h"

namespace zor {

// The name the game program is always opened by, in the current directory.
inline constexpr const char* game_program_name = "ZOR.EXE";

// The built-in places of the rules region, in the order they are tried.
inline constexpr std::array<std::int32_t, 3> rules_candidate_offsets{0x244E3, 0x244DD, 0x24E2B};

using rules_region_bytes = std::array<std::uint8_t, rules_region_size>;

// Whether the rules region's first word, "Desert", stands at offset.
bool region_starts_at(std::span<const std::uint8_t> content, std::int64_t offset);

// The most places a failed search names: more would be a file of copies.
inline constexpr std::size_t region_hints_max = 3;

// Where locate_rules_region found the region, or, when none of the places
// it tries holds it, where a search of the whole content finds one.
struct region_location {
    bool found = false;
    std::vector<std::int64_t> hints;  // not found: up to region_hints_max offsets
};

// Looks for "Desert" in the game program's content at model.rules_offset (at
// the start of the file when it is -1), then at the three built-in places,
// and sets model.rules_offset to the match; with no match, searches the
// whole content for the hints. `search` false skips that search, for a
// caller that only asks whether the region is there.
region_location locate_rules_region(std::span<const std::uint8_t> content, rules_model& model,
                                    bool search = true);

// The five raw blocks back to back, in region order.
rules_region_bytes join_blocks(const rules_model& model);

// Copies the bytes from at into block and returns where the next block
// starts; the part of block that bytes does not reach keeps what it held.
template <std::size_t N>
std::size_t copy_block(std::array<std::uint8_t, N>& block, std::span<const std::uint8_t> bytes,
                       std::size_t at) {
    if (at < bytes.size()) {
        const std::size_t count = std::min(N, bytes.size() - at);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), count, block.begin());
    }
    return at + N;
}

// Puts region bytes into the five raw blocks in region order. Bytes beyond
// the region are ignored; blocks or parts of blocks that bytes does not
// reach keep what they held.
void split_blocks(rules_model& model, std::span<const std::uint8_t> bytes);

}  // namespace zor
