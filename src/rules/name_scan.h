#pragma once
// Finding the names of the scanned blocks (advances, improvements, terrain
// records 15..23). Names have no delimiter: outside a name a capital letter
// starts one, and the first byte that is not a name character ends it (the
// name end byte, which belongs to the gap after the name).

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/ascii_case.h"
#include "rules/rules_model.h"

namespace zor {

// Advance names take letters and spaces; improvement and terrain names also
// an apostrophe and a period.
constexpr bool is_name_char(std::uint8_t b, bool punctuation) {
    return is_upper_ascii(b) || is_lower_ascii(b) || b == ' ' ||
           (punctuation && (b == '\'' || b == '.'));
}

struct block_span {
    std::size_t start = 0;
    std::size_t length = 0;
};

// What a scan found. gaps[0] runs from where the scan began to the first
// name; gaps[k+1] from name k's end byte to the next name (after the last
// name found: its end byte and the tail bytes, or the rest of the block when
// fewer names were found than wanted). A name cut off by the end of the block
// has an empty gap after it. Spans never leave the block.
struct scan_result {
    std::vector<block_span> names;
    std::vector<block_span> gaps;
};

struct scan_rules {
    std::size_t from = 0;        // where the scan begins
    std::size_t name_count = 0;  // stop after this many names
    bool punctuation = false;    // apostrophe and period are name characters
    std::size_t tail = 0;        // bytes after the last end byte that belong to its gap
    // How many bytes after name k's end byte hold values; no name begins
    // among them, whatever they hold. Null: none.
    std::size_t (*values_after)(std::size_t name) = nullptr;
};

scan_result scan_names(std::span<const std::uint8_t> block, const scan_rules& rules);

// The three scans of the rules blocks.
scan_result scan_tech_block(const tech_block_t& block);
scan_result scan_impr_block(const impr_block_t& block);
scan_result scan_terrain_block(const terrain_block_t& block);  // records 15..23

}  // namespace zor
