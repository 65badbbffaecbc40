#pragma once
// Generated game programs and the rules bytes tests compare.

#include <cstdint>
#include <vector>

#include "fixture/fixture.h"
#include "rules/rules_region.h"

namespace zor::testing {

inline std::vector<std::uint8_t> game_exe(std::int32_t rules_offset, std::uint32_t seed = 1) {
    fixture::fixture_options options;
    options.rules_offset = rules_offset;
    options.seed = seed;
    return fixture::build_game_exe(options);
}

// The rules region inside a game program.
inline std::vector<std::uint8_t> region_of(const std::vector<std::uint8_t>& exe,
                                           std::int32_t rules_offset) {
    const auto from = exe.begin() + rules_offset;
    return {from, from + static_cast<std::ptrdiff_t>(rules_region_size)};
}

// The model's five raw blocks in region order.
inline std::vector<std::uint8_t> bytes_of(const rules_model& model) {
    const auto joined = join_blocks(model);
    return {joined.begin(), joined.end()};
}

}  // namespace zor::testing
