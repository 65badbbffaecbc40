#include "rules/name_scan.h"

#include <algorithm>

#include "rules/block_layout.h"

namespace zor {

scan_result scan_names(std::span<const std::uint8_t> block, const scan_rules& rules) {
    scan_result found;
    const std::size_t size = block.size();
    std::size_t pos = std::min(rules.from, size);
    std::size_t gap_start = pos;
    std::size_t reserved = 0;
    while (found.names.size() < rules.name_count && pos < size) {
        if (reserved > 0 || !is_upper_ascii(block[pos])) {
            if (reserved > 0) --reserved;
            ++pos;
            continue;
        }
        found.gaps.push_back({gap_start, pos - gap_start});
        std::size_t start = pos++;
        while (pos < size && is_name_char(block[pos], rules.punctuation)) ++pos;
        found.names.push_back({start, pos - start});
        gap_start = pos;
        if (pos == size) break;
        ++pos;  // the end byte is consumed: the next name begins after it at the earliest
        if (rules.values_after) reserved = rules.values_after(found.names.size() - 1);
    }
    std::size_t gap_end = size;
    if (found.names.size() == rules.name_count && gap_start < size)
        gap_end = std::min(size, gap_start + 1 + rules.tail);
    found.gaps.push_back({gap_start, gap_end - gap_start});
    return found;
}

namespace {

// An improvement's values lie in the gap after its name: cost, maint and
// tech words from its layout class's cost position on. The game never puts
// the next name there, and no scan may start one there (gap_store.h says
// why).
std::size_t impr_values_after(std::size_t impr) {
    if (impr >= impr_count) return 0;
    return impr_cost_position_of(impr) + impr_tech_high_from_cost;
}

// Likewise for terrain records 15..23: five value bytes at gap positions 7..11.
std::size_t terrain_values_after(std::size_t) {
    return terrain_scanned_value_position + terrain_value_count - 1;
}

}  // namespace

scan_result scan_tech_block(const tech_block_t& block) {
    return scan_names(block, {.from = 0, .name_count = tech_count, .punctuation = false});
}

scan_result scan_impr_block(const impr_block_t& block) {
    return scan_names(block, {.from = 0,
                              .name_count = impr_count,
                              .punctuation = true,
                              .tail = impr_tail_size,
                              .values_after = impr_values_after});
}

scan_result scan_terrain_block(const terrain_block_t& block) {
    return scan_names(block, {.from = terrain_scan_start,
                              .name_count = terrain_count - terrain_fixed_count,
                              .punctuation = true,
                              .tail = terrain_tail_size,
                              .values_after = terrain_values_after});
}

}  // namespace zor
