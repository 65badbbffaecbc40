/*
 * Searches a program's bytes for places that read "Desert" and accepts those where a whole rules
 * region decodes. Each candidate is cut into the five blocks, which must pass the capital letter
 * check and then the three name scans. The search itself only reads content; the blocks are
 * scratch copies, overwritten by the next candidate.
 */
#include "rules/region_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "rules/block_layout.h"
#include "rules/name_scan.h"
#include "rules/rules_region.h"

namespace zor {
namespace {

constexpr std::string_view first_terrain_name = "Desert";

// A length of exactly 1 + tail means the end byte and all tail bytes fit in the block. A last name
// cut off by the block's end leaves a gap of 0, and a clipped tail a shorter one, so both fail.
bool all_names_found(const scan_result& found, std::size_t wanted, std::size_t tail) {
    return found.names.size() == wanted && found.gaps.back().length == 1 + tail;
}

bool fixed_names_begin_with_capitals(const terrain_block_t& terrain, const unit_block_t& units,
                                     const leader_block_t& leaders) {
    for (std::size_t k = 0; k < terrain_fixed_count; ++k) {
        if (!is_upper_ascii(terrain[terrain_record_size * k])) return false;
    }
    for (std::size_t k = 0; k < unit_count; ++k) {
        if (!is_upper_ascii(units[unit_record_start(k)])) return false;
    }
    return std::all_of(leader_layout.begin(), leader_layout.end(),
                       [&](const auto& row) { return is_upper_ascii(leaders[row.name_offset]); });
}

// The blocks are copied out of the candidate region because the scans
// work on blocks of their exact size; one set is reused for every try.
struct region_blocks {
    terrain_block_t terrain{};
    tech_block_t tech{};
    impr_block_t impr{};
    unit_block_t units{};
    leader_block_t leaders{};

    bool decodes(std::span<const std::uint8_t> region) {
        // The copies must stay in this order: each starts at the offset the one before returned.
        std::size_t at = copy_block(terrain, region, 0);
        at = copy_block(tech, region, at);
        at = copy_block(impr, region, at);
        at = copy_block(units, region, at);
        copy_block(leaders, region, at);
        // Cheapest first: most places that read "Desert" fail here.
        return fixed_names_begin_with_capitals(terrain, units, leaders) &&
               all_names_found(scan_tech_block(tech), tech_count, 0) &&
               all_names_found(scan_impr_block(impr), impr_count, impr_tail_size) &&
               all_names_found(scan_terrain_block(terrain), terrain_count - terrain_fixed_count,
                               terrain_tail_size);
    }
};

}  // namespace

std::vector<std::int64_t> find_rules_regions(std::span<const std::uint8_t> content,
                                             std::size_t max_found) {
    std::vector<std::int64_t> found;
    // Without this check the subtraction for last_start would wrap around on short content.
    if (content.size() < rules_region_size) return found;
    region_blocks blocks;
    const std::uint8_t* const begin = content.data();
    const std::size_t last_start = content.size() - rules_region_size;
    std::size_t at = 0;
    while (found.size() < max_found && at <= last_start) {
        // memchr on the first letter keeps the search at memory speed.
        const void* hit = std::memchr(begin + at, first_terrain_name[0], last_start + 1 - at);
        if (hit == nullptr) break;
        // A hit is at most last_start, so a whole region fits behind it. With last_start 10 and at
        // 4, memchr looks at 7 bytes, offsets 4 to 10.
        at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - begin);
        const auto region = content.subspan(at, rules_region_size);
        if (std::memcmp(region.data(), first_terrain_name.data(), first_terrain_name.size()) == 0 &&
            blocks.decodes(region)) {
            found.push_back(static_cast<std::int64_t>(at));
        }
        // One byte on, after a match too, so overlapping regions are also found.
        ++at;
    }
    return found;
}

}  // namespace zor
