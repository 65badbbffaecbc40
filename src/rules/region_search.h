#pragma once
// Looking through a whole game program for its rules region when it is at
// none of the places tried: other releases of the game keep it elsewhere,
// and the user can then give the offset on the command line.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zor {

// The offsets, lowest first and at most max_found of them, where a whole
// rules region lies: "Desert" first, then every name the layouts put at a
// fixed place (terrain, units, leaders) begins with a capital, and the
// scans of the advance, improvement and terrain names find all their names
// with the bytes after the last one inside its block.
std::vector<std::int64_t> find_rules_regions(std::span<const std::uint8_t> content,
                                             std::size_t max_found);

}  // namespace zor
