/*
 * Plants copies of a generated rules region in buffers of filler and checks where the search
 * reports them. The region is cut once from a generated program and then copied whole, damaged or
 * cut short to offsets the test picks, so a result can only come from the bytes themselves.
 * find_rules_regions is checked for order, limit and refusals. locate_rules_region is then given a
 * program whose rules have moved, where the search may offer hints but must not count as having
 * found the region.
 */
#include "rules/region_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game_bytes.h"
#include "rules/block_layout.h"
#include "rules/name_scan.h"
#include "rules/rules_region.h"

namespace zor {
namespace {

using testing::game_exe;
using testing::region_of;

constexpr std::int32_t made_at = 151083;  // where the generated program keeps its rules

// A program of the generated size with no rules anywhere but where the
// case puts copies of a generated region.
struct search_case {
    const char* what;
    std::vector<std::size_t> copies_at;
    // In the order the search must give them, which need not be that of copies_at.
    std::vector<std::int64_t> found;
};

TEST(FindRulesRegions, FindsWholeRegionsAtAnyOffsetLowestFirstAtMostThree) {
    const std::vector<std::uint8_t> region = region_of(game_exe(made_at), made_at);
    // Copies must lie at least rules_region_size apart, or a later one would overwrite part of an
    // earlier one. The offset 165000 - rules_region_size is the last at which a whole region still
    // fits.
    const search_case cases[] = {
        {"none", {}, {}},
        {"one at an unusual offset", {20011}, {20011}},
        {"at the very end of the file", {165000 - rules_region_size}, {165000 - rules_region_size}},
        {"two, found lowest first", {90000, 7}, {7, 90000}},
        {"four, only the first three told", {1, 10000, 20000, 30000}, {1, 10000, 20000}},
    };
    for (const search_case& c : cases) {
        // The filler 0x11 is no letter, so no name can start in it and it adds no match of its
        // own.
        std::vector<std::uint8_t> exe(165000, 0x11);
        for (const std::size_t at : c.copies_at) {
            std::copy(region.begin(), region.end(), exe.begin() + static_cast<std::ptrdiff_t>(at));
        }
        EXPECT_EQ(find_rules_regions(exe, 3), c.found) << c.what;
    }
}

// A place that only starts like the rules is no region: each case breaks
// one part the search checks, in a copy placed at 5000.
struct broken_case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> breaks;
};

// Every capital between from and to made lower case: no name starts there.
void lower_capitals(std::vector<std::uint8_t>& region, std::size_t from, std::size_t to) {
    // The range is half open: the byte at to, where the next block may begin, is left as it is.
    for (std::size_t i = from; i < to; ++i) region[i] = to_lower_ascii(region[i]);
}

TEST(FindRulesRegions, RefusesPlacesWhereTheRulesDoNotDecode) {
    const std::vector<std::uint8_t> region = region_of(game_exe(made_at), made_at);
    // The blocks follow each other without gaps as terrain, advances, improvements, units and
    // leaders, so each start is the previous start plus the previous block's size.
    constexpr std::size_t tech_at = terrain_block_size;
    constexpr std::size_t impr_at = tech_at + tech_block_size;
    constexpr std::size_t unit_at = impr_at + impr_block_size;
    constexpr std::size_t leader_at = unit_at + unit_block_size;
    const broken_case cases[] = {
        {"\"desert\" in lower case", [](auto& r) { r[0] = 'd'; }},
        {"a fixed terrain name without its capital",
         [](auto& r) { r[terrain_record_size * 3] = 'x'; }},
        {"a unit name without its capital",
         [](auto& r) { r[unit_at + unit_record_start(17)] = 0; }},
        {"a leader name without its capital",
         [](auto& r) { r[leader_at + leader_layout[13].name_offset] = ' '; }},
        {"no advance names", [](auto& r) { lower_capitals(r, tech_at + 1, impr_at); }},
        {"no improvement names", [](auto& r) { lower_capitals(r, impr_at, unit_at); }},
        {"no names in the scanned terrain records",
         [](auto& r) { lower_capitals(r, terrain_scan_start, tech_at); }},
        // Name characters up to the block's end: the last name never ends.
        {"the last advance name running out of its block",
         [](auto& r) {
             tech_block_t tech{};
             std::copy_n(r.begin() + tech_at, tech.size(), tech.begin());
             const block_span last = scan_tech_block(tech).names.back();
             // The capital at last.start stays, so the name still begins, but from the next byte
             // to the start of the improvements everything is a name character.
             std::fill(r.begin() + static_cast<std::ptrdiff_t>(tech_at + last.start + 1),
                       r.begin() + impr_at, 'a');
         }},
    };
    for (const broken_case& c : cases) {
        // Each case starts from an intact copy, so a refusal is due to its one break.
        std::vector<std::uint8_t> broken = region;
        c.breaks(broken);
        std::vector<std::uint8_t> exe(20000, 0x11);
        std::copy(broken.begin(), broken.end(), exe.begin() + 5000);
        EXPECT_TRUE(find_rules_regions(exe, 3).empty()) << c.what;
    }
    // The buffer is one byte too short for a region at 5000, and the copy leaves out the region's
    // last byte to match. The search must refuse it without reading past the end.
    std::vector<std::uint8_t> cut(5000 + rules_region_size - 1, 0x11);
    std::copy(region.begin(), region.end() - 1, cut.begin() + 5000);
    EXPECT_TRUE(find_rules_regions(cut, 3).empty()) << "region cut by the end of the file";
}

TEST(LocateRulesRegion, AfterFailingHintsAtTheRegionsASearchFinds) {
    const std::vector<std::uint8_t> made = game_exe(made_at);
    std::vector<std::uint8_t> moved(made.size(), 0x11);
    const std::vector<std::uint8_t> region = region_of(made, made_at);
    // The size is the generated program's, but the region now stands at 123457 instead of 151083.
    std::copy(region.begin(), region.end(), moved.begin() + 123457);
    rules_model model;
    const region_location location = locate_rules_region(moved, model);
    // A region that only the search turns up is told as a hint and not taken as the answer, so
    // found stays false.
    EXPECT_FALSE(location.found);
    EXPECT_EQ(location.hints, std::vector<std::int64_t>{123457});
    EXPECT_TRUE(locate_rules_region(moved, model, false).hints.empty()) << "no search asked for";
}

}  // namespace
}  // namespace zor
