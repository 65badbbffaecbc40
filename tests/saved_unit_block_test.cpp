// How a saved game is told from other files: the unit names in its block.

#include "rules/saved_unit_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture/fixture.h"

namespace zor {
namespace {

// Lays the bytes at the start of a field of unit_name_size bytes, so a case lists only what
// matters to it: "Q\0" becomes Q, a NUL and ten bytes of 0xEE.
std::vector<std::uint8_t> field_of(const std::string& bytes) {
    std::vector<std::uint8_t> field(bytes.begin(), bytes.end());
    // The filler must not be zero: a NUL added here would end "Stormcallers" and hide that its 12
    // bytes have none.
    field.resize(unit_name_size, 0xEE);
    return field;
}

TEST(SavedUnitName, IsALetterThenTextUpToANulInsideTheField) {
    const struct {
        const char* what;
        // Cases with a NUL pass their length, which counts it; without a length the string would
        // stop before the first NUL.
        std::string bytes;  // the field's first bytes; the rest are 0xEE
        bool name;
    } cases[] = {
        {"a name and its NUL", std::string("Clanfolk\0", 9), true},
        {"a small letter first", std::string("scout\0", 6), true},
        {"one letter", std::string("Q\0", 2), true},
        {"11 characters, the NUL last", std::string("Stormcaller\0", 12), true},
        {"punctuation and digits after the letter", std::string("St. Ann's 2\0", 12), true},
        {"code page 437 letters", std::string("M\x81ller\0", 7), true},
        {"the NUL's tail is not looked at", std::string("Seer\0\x01\x02\x7F", 8), true},
        {"empty", std::string("\0Seer", 5), false},
        {"a digit first", std::string("2nd Guard\0", 10), false},
        {"a blank first", std::string(" Guard\0", 7), false},
        {"a high byte first", std::string("\x81ller\0", 6), false},
        {"no NUL inside the 12 bytes", std::string("Stormcallers"), false},
        {"a tab before the NUL", std::string("Sky\tShip\0", 9), false},
        {"a line break before the NUL", std::string("Sky\nShip\0", 9), false},
        {"DEL before the NUL", std::string("Sky\x7FShip\0", 9), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_saved_unit_name(field_of(c.bytes)), c.name) << c.what;
    }
    // A letter and a NUL would do as a name, so only the field's length can refuse this one.
    EXPECT_FALSE(is_saved_unit_name(std::vector<std::uint8_t>{'A', 0})) << "a field of 2 bytes";
}

// Cuts the unit block out of a whole file's bytes. The file must hold at least saved_game_min_size
// bytes, or the range runs past its end.
std::vector<std::uint8_t> block_of(const std::vector<std::uint8_t>& file) {
    return {file.begin() + save_unit_offset,
            file.begin() + static_cast<std::ptrdiff_t>(saved_game_min_size)};
}

TEST(SavedUnitBlock, TheGeneratorsSavedGamesHoldNamesAndAGameProgramDoesNot) {
    for (const bool edge : {false, true}) {
        for (const std::uint32_t seed : {1u, 2u, 77u}) {
            fixture::fixture_options options;
            options.seed = seed;
            options.edge_values = edge;
            EXPECT_TRUE(holds_saved_unit_names(block_of(fixture::build_saved_game(options))))
                << seed << edge;
            // Cut at the same offsets, this block is as long as the saved game's, so its bytes and
            // not its length must refuse it.
            EXPECT_FALSE(holds_saved_unit_names(block_of(fixture::build_game_exe(options))))
                << seed << edge;
        }
    }
}

TEST(SavedUnitBlock, EveryRecordNeedsItsName) {
    const std::vector<std::uint8_t> block = block_of(fixture::build_saved_game({}));
    ASSERT_TRUE(holds_saved_unit_names(block));
    // The first, an inner and the last record, so a check that skips either end fails here.
    for (const std::size_t unit : {std::size_t{0}, std::size_t{17}, unit_count - 1}) {
        // A fresh copy each round keeps the other names whole, leaving one bad record to cause the
        // refusal.
        std::vector<std::uint8_t> broken = block;
        // A record begins with its name, and a name cannot begin with a digit.
        broken[unit * save_unit_record_size] = '7';
        EXPECT_FALSE(holds_saved_unit_names(broken)) << unit;
    }
    EXPECT_FALSE(holds_saved_unit_names(std::span(block).first(save_unit_block_size - 1)));
    // In a block of zeros each name is empty.
    EXPECT_FALSE(holds_saved_unit_names(std::vector<std::uint8_t>(save_unit_block_size, 0)));
    EXPECT_FALSE(holds_saved_unit_names(std::vector<std::uint8_t>(save_unit_block_size, 'A')))
        << "text without a NUL";
}

}  // namespace
}  // namespace zor
