/*
 * Converts between the model's five raw blocks and one run of region bytes, and finds where that
 * run starts in the game program's content. Joining and splitting pass a running offset from block
 * to block, so both must name the blocks in the same order. Locating tests a few known offsets for
 * the probe word and records the match in the model.
 */
#include "rules/rules_region.h"

#include <algorithm>

#include "rules/region_search.h"

namespace zor {
namespace {

constexpr std::array<std::uint8_t, 6> probe_word{'D', 'e', 's', 'e', 'r', 't'};

template <std::size_t N>
std::size_t copy_from(const std::array<std::uint8_t, N>& block, rules_region_bytes& bytes,
                      std::size_t at) {
    std::copy(block.begin(), block.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return at + N;
}

}  // namespace

// The blocks start at 0, 592, 2076, 3219 and 4180, and the last ends at 4768, the region's size.
rules_region_bytes join_blocks(const rules_model& model) {
    rules_region_bytes bytes{};
    std::size_t at = copy_from(model.terrain_block, bytes, 0);
    at = copy_from(model.tech_block, bytes, at);
    at = copy_from(model.impr_block, bytes, at);
    at = copy_from(model.unit_block, bytes, at);
    copy_from(model.leader_block, bytes, at);
    return bytes;
}

// The offset moves on by whole blocks even when bytes runs out: 600 bytes fill the terrain block
// and 8 bytes of the tech block, and the other three keep their contents.
void split_blocks(rules_model& model, std::span<const std::uint8_t> bytes) {
    std::size_t at = copy_block(model.terrain_block, bytes, 0);
    at = copy_block(model.tech_block, bytes, at);
    at = copy_block(model.impr_block, bytes, at);
    at = copy_block(model.unit_block, bytes, at);
    copy_block(model.leader_block, bytes, at);
}

bool region_starts_at(std::span<const std::uint8_t> content, std::int64_t offset) {
    // The sign is tested before the cast, which would turn a negative offset into a huge one. In
    // 100 bytes, offset 94 is the last that leaves room for the six letters.
    if (offset < 0 || static_cast<std::uint64_t>(offset) + probe_word.size() > content.size()) {
        return false;
    }
    return std::equal(probe_word.begin(), probe_word.end(),
                      content.begin() + static_cast<std::ptrdiff_t>(offset));
}

region_location locate_rules_region(std::span<const std::uint8_t> content, rules_model& model,
                                    bool search) {
    // Without an offset the first test is at the start of the file; when it
    // matches there, the region is at 0, and 0 is what read and write use.
    const std::int32_t first = model.rules_offset == -1 ? 0 : model.rules_offset;
    if (region_starts_at(content, first)) {
        model.rules_offset = first;
        return {true, {}};
    }
    for (const std::int32_t candidate : rules_candidate_offsets) {
        model.rules_offset = candidate;
        if (region_starts_at(content, candidate)) return {true, {}};
    }
    // Without a search, the result is not found and has no hints.
    if (!search) return {};
    return {false, find_rules_regions(content, region_hints_max)};
}

}  // namespace zor
