#pragma once
// Words a user may have meant: the names nearest a mistyped one, for "did
// you mean" in a refusal.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zor {

// Letters put in, left out, changed or two swapped: each one step.
std::size_t edit_distance(std::string_view a, std::string_view b);

// Up to `most` of `candidates` within the slips allowed for `typed`'s
// length (one in a word under five letters, two in a longer one; case
// never counts), nearest first and, at the same distance, in the order
// given; a name in several cases once.
std::vector<std::string> nearest_words(std::string_view typed,
                                       std::span<const std::string> candidates, std::size_t most);

}  // namespace zor
