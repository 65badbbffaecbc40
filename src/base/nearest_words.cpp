/*
 * Ranks candidate words by how few slips separate them from a typed one, using a table of
 * distances between prefixes. edit_distance compares bytes exactly; case is ignored because
 * nearest_words upper-cases both sides first.
 */
#include "base/nearest_words.h"

#include <algorithm>

#include "base/ascii_case.h"

namespace zor {

std::size_t edit_distance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i bytes of a and the first j of b; row and column
    // 0 stand for an empty prefix.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t changed = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + changed});
            // A swap counts once: "dmup" against "dump" gives d[1][1] + 1 = 1, where two changes
            // would give 2 and exceed a short word's limit.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

std::vector<std::string> nearest_words(std::string_view typed,
                                       std::span<const std::string> candidates, std::size_t most) {
    const std::string wanted = to_upper_ascii(typed);
    // Two slips in a long word, one in a short: "histroy", "dmp"; a word
    // further off is a different word.
    const std::size_t allowed = wanted.size() >= 5 ? 2 : 1;
    struct near_word {
        std::size_t distance;
        std::size_t order;
    };
    std::vector<near_word> found;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::size_t distance = edit_distance(wanted, to_upper_ascii(candidates[i]));
        if (distance > allowed) continue;
        // Spellings differing only in case have equal distances, so keeping the first loses no
        // nearer match.
        const bool seen = std::any_of(found.begin(), found.end(), [&](const near_word& w) {
            return equal_ignoring_case(candidates[w.order], candidates[i]);
        });
        if (!seen) found.push_back({distance, i});
    }
    std::stable_sort(found.begin(), found.end(), [](const near_word& a, const near_word& b) {
        return a.distance < b.distance;
    });
    std::vector<std::string> words;
    for (const near_word& w : found) {
        // Cut only after sorting, so the nearest remain; a most of 0 gives an empty list.
        if (words.size() == most) break;
        words.push_back(candidates[w.order]);
    }
    return words;
}

}  // namespace zor
