// The fixture generator: the layout rules that every other test relies on.

#include "fixture/fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>

#include "codec_support.h"
#include "rules/block_layout.h"

namespace zor::fixture {
namespace {

using testing::generate;
using testing::impr_at;
using testing::leader_at;
using testing::tech_at;
using testing::unit_at;

// Compares plain byte values, independent of locale; filler such as 0xFF is never a capital.
bool is_capital(std::uint8_t b) { return b >= 'A' && b <= 'Z'; }

// Offsets (relative to from) of the bytes inside the given name spans.
std::set<std::size_t> name_byte_places(const auto& spans) {
    // A span with start 10 and length 3 adds 10, 11 and 12. The offsets stay relative to the
    // block, so callers look them up before adding the block's own place.
    std::set<std::size_t> at;
    for (const byte_span& s : spans)
        for (std::size_t i = 0; i < s.length; ++i) at.insert(s.start + i);
    return at;
}

// The parameters are the seed and whether edge values are generated.
class FixtureLayout : public ::testing::TestWithParam<std::tuple<std::uint32_t, bool>> {};

// Layout offsets count from the start of their own block, so each read adds tech_at, impr_at,
// unit_at or leader_at. Terrain offsets are used bare because that block opens the region, which
// is why "Desert" is expected at byte 0.
TEST_P(FixtureLayout, NamesAndValuesSitWhereTheLayoutSays) {
    auto [seed, edge] = GetParam();
    auto b = generate(seed, edge);
    ASSERT_EQ(b.region.size(), rules_region_size);
    EXPECT_TRUE(std::equal(b.region.begin(), b.region.begin() + 6, "Desert"));

    for (std::size_t a = 0; a < tech_count; ++a) {
        const auto& s = b.layout.tech_names[a];
        // An empty name would equal an empty span and prove nothing about its place.
        ASSERT_FALSE(b.rules.tech_names[a].empty()) << a;
        EXPECT_EQ(std::string(b.region.begin() + long(tech_at + s.start),
                              b.region.begin() + long(tech_at + s.start + s.length)),
                  b.rules.tech_names[a]);
    }
    for (std::size_t i = 0; i < impr_count; ++i) {
        const auto& s = b.layout.impr_names[i];
        ASSERT_FALSE(b.rules.improvements[i].name.empty()) << i;
        EXPECT_EQ(std::string(b.region.begin() + long(impr_at + s.start),
                              b.region.begin() + long(impr_at + s.start + s.length)),
                  b.rules.improvements[i].name);
        // The order must match the columns of impr_values: cost, then maint, then tech.
        const std::array<std::uint8_t, 3> values{b.rules.improvements[i].cost,
                                                 b.rules.improvements[i].maint,
                                                 b.rules.improvements[i].tech};
        for (std::size_t v = 0; v < 3; ++v)
            EXPECT_EQ(b.region[impr_at + b.layout.impr_values[i][v]], values[v]);
    }
    for (std::size_t k = 0; k < unit_count; ++k)
        for (std::size_t v = 0; v < unit_value_count; ++v)
            EXPECT_EQ(b.region[unit_at + b.layout.unit_values[k][v]], b.rules.units[k].values[v]);
    for (std::size_t k = 0; k < terrain_count; ++k)
        for (std::size_t v = 0; v < terrain_value_count; ++v)
            EXPECT_EQ(b.region[b.layout.terrain_values[k][v]], b.rules.terrain[k].values[v]);
    // A trait whose offset is no_offset has no word in the block and is passed over; using that
    // marker as an index would read a meaningless place.
    for (std::size_t l = 0; l < leader_count; ++l)
        for (std::size_t t = 0; t < trait_count; ++t)
            if (b.layout.trait_words[l][t] != no_offset) {
                EXPECT_EQ(b.region[leader_at + b.layout.trait_words[l][t]],
                          b.rules.leaders[l].trait_codes[t]);
            }
}

TEST_P(FixtureLayout, ScannedBlocksHoldCapitalsOnlyInNames) {
    auto [seed, edge] = GetParam();
    auto b = generate(seed, edge);
    auto tech_names = name_byte_places(b.layout.tech_names);
    for (std::size_t i = 0; i < tech_block_size; ++i)
        if (!tech_names.count(i)) {
            EXPECT_FALSE(is_capital(b.region[tech_at + i])) << "advance block byte " << i;
        }
    // The 11 bytes after the last improvement name are read without a scan:
    // the last improvement may need advance 66 ('B') there.
    auto impr_names = name_byte_places(b.layout.impr_names);
    // One past the last name. With a start of 900 and a length of 10, bytes 0 to 909 are checked
    // and 910 onward is left alone.
    std::size_t tail =
        b.layout.impr_names[impr_count - 1].start + b.layout.impr_names[impr_count - 1].length;
    for (std::size_t i = 0; i < tail; ++i)
        if (!impr_names.count(i)) {
            EXPECT_FALSE(is_capital(b.region[impr_at + i])) << "improvement block byte " << i;
        }
    // The first terrain_fixed_count names are left out because they are not part of the scanned
    // stretch, which begins at terrain_scan_start.
    auto terrain_names =
        name_byte_places(std::span(b.layout.terrain_names).subspan(terrain_fixed_count));
    for (std::size_t i = terrain_scan_start; i < terrain_block_size; ++i)
        if (!terrain_names.count(i)) {
            EXPECT_FALSE(is_capital(b.region[i])) << "terrain block byte " << i;
        }
}

// A gap runs from the end of one name to the start of the next: a name at 20 with length 8
// followed by one at 40 leaves 12 bytes. That must not exceed the gap size for its block, or the
// entry could not hold it.
TEST_P(FixtureLayout, GapsFitTheirStoreEntries) {
    auto [seed, edge] = GetParam();
    auto b = generate(seed, edge);
    const auto& names = b.layout.impr_names;
    // The bytes ahead of the first name count as a gap too.
    EXPECT_LE(names[0].start, impr_gap_size);
    for (std::size_t i = 0; i + 1 < impr_count; ++i)
        EXPECT_LE(names[i + 1].start - (names[i].start + names[i].length), impr_gap_size) << i;
    const auto& lands = b.layout.terrain_names;
    // Ties the layout to the scan: the first name after the fixed ones must begin exactly where
    // scanning starts.
    EXPECT_EQ(lands[terrain_fixed_count].start, terrain_scan_start);
    for (std::size_t k = terrain_fixed_count; k + 1 < terrain_count; ++k)
        EXPECT_LE(lands[k + 1].start - (lands[k].start + lands[k].length), terrain_gap_size) << k;
}

TEST_P(FixtureLayout, TechAndTraitWordsFollowTheEncoderRules) {
    auto [seed, edge] = GetParam();
    auto b = generate(seed, edge);
    // The last unit is left out of this check, as is the last improvement in the loop below.
    for (std::size_t k = 0; k + 1 < unit_count; ++k) {
        std::uint8_t tech = b.rules.units[k].values[unit_tech_value];
        // The high byte follows from the low one: tech 66 gives 0x00, while 67 and 255 give 0xFF.
        EXPECT_EQ(b.region[unit_at + b.layout.unit_tech_high[k]], tech >= 67 ? 0xFF : 0x00) << k;
    }
    for (std::size_t i = 0; i + 1 < impr_count; ++i) {
        std::uint8_t tech = b.rules.improvements[i].tech;
        // The threshold is one higher than for units, so tech 67 gives 0x00 here but 0xFF in a
        // unit record. Sharing one limit between both tables would break this.
        EXPECT_EQ(b.region[impr_at + b.layout.impr_tech_high[i]], tech >= 68 ? 0xFF : 0x00) << i;
    }
    for (std::size_t l = 0; l < leader_count; ++l)
        for (std::size_t t = 0; t < trait_count; ++t) {
            std::size_t at = b.layout.trait_words[l][t];
            // Code 2 is skipped because it falls outside the three codes tested below.
            if (at == no_offset || b.rules.leaders[l].trait_codes[t] == 2) continue;
            std::uint8_t code = b.region[leader_at + at];
            EXPECT_TRUE(code == 0x01 || code == 0x00 || code == 0xFF);
            // Together the two bytes form a little-endian word: 0xFF with 0xFF is -1, while codes
            // 1 and 0 keep a zero high byte.
            EXPECT_EQ(b.region[leader_at + at + 1], code == 0xFF ? 0xFF : 0x00);
        }
}

// A round trip: the region built from the rules is loaded into a fresh model and decoded, then
// compared with those same rules. Loading comes first because decoding works on what the model
// holds.
TEST_P(FixtureLayout, DecodesToTheGeneratedRules) {
    auto [seed, edge] = GetParam();
    auto b = generate(seed, edge);
    rules_model model;
    testing::load_region(model, b.region);
    decode_rules(model);
    testing::expect_tables_match(model, b.rules);
}

// Four seeds, each with and without edge values, make eight runs of every test above.
INSTANTIATE_TEST_SUITE_P(Seeds, FixtureLayout,
                         ::testing::Combine(::testing::Values(1u, 2u, 77u, 4096u),
                                            ::testing::Bool()));

TEST(Fixture, SameSeedSameBytesOtherSeedOtherValues) {
    fixture_options a, b;
    b.seed = 2;
    // Two separate builds from equal options must agree in each byte, so nothing but the options
    // may influence the generator.
    EXPECT_EQ(build_game_exe(a), build_game_exe(a));
    EXPECT_NE(build_rules_region(make_fixture_rules(a), a.seed),
              build_rules_region(make_fixture_rules(b), b.seed));
    // A seed changes values, yet this improvement keeps its name under both seeds.
    EXPECT_EQ(make_fixture_rules(a).improvements[5].name,
              make_fixture_rules(b).improvements[5].name);
}

TEST(Fixture, EdgeValuesAreThere) {
    fixture_options options;
    options.edge_values = true;
    auto rules = make_fixture_rules(options);
    std::set<int> unit_techs, impr_techs;
    for (const auto& u : rules.units) unit_techs.insert(u.values[unit_tech_value]);
    for (const auto& i : rules.improvements) impr_techs.insert(i.tech);
    // 66 and 67 lie on either side of the unit threshold for the high byte, and 255 is the largest
    // value a byte can hold.
    for (int tech : {66, 67, 255}) EXPECT_TRUE(unit_techs.count(tech)) << tech;
    for (int tech : {66, 255}) EXPECT_TRUE(impr_techs.count(tech)) << tech;
    // The flags are gathered over all records, so one record with each feature is enough, and they
    // need not share a record.
    bool apostrophe = false, period = false, long_name = false, code_two = false;
    for (const auto& i : rules.improvements) {
        apostrophe |= i.name.find('\'') != std::string::npos;
        period |= i.name.find('.') != std::string::npos;
        long_name |= i.name.size() == impr_name_max;
    }
    for (const auto& l : rules.leaders)
        code_two |= std::count(l.trait_codes.begin(), l.trait_codes.end(), 2) > 0;
    EXPECT_TRUE(apostrophe && period && long_name && code_two);
}

TEST(Fixture, GameExeHoldsTheRegionAtItsOffsetAndDesertNowhereElse) {
    fixture_options options;
    options.rules_offset = candidate_offsets[2];
    options.exe_size = 1000;  // too small: grows to hold the region
    auto exe = build_game_exe(options);
    // An exact size: the file grows just far enough to hold the region, with nothing after it.
    ASSERT_EQ(exe.size(), std::size_t(options.rules_offset) + rules_region_size);
    auto region = build_rules_region(make_fixture_rules(options), options.seed);
    EXPECT_TRUE(std::equal(region.begin(), region.end(), exe.begin() + options.rules_offset));
    const std::string desert = "Desert";
    auto first = std::search(exe.begin(), exe.end(), desert.begin(), desert.end());
    EXPECT_EQ(first - exe.begin(), options.rules_offset);
    // Starting one byte after the first hit keeps the search from finding it again; reaching the
    // end means there is no second "Desert" that could be mistaken for the start of the rules.
    EXPECT_EQ(std::search(first + 1, exe.end(), desert.begin(), desert.end()), exe.end());
    // A negative offset must be refused with an exception before it can serve as a position in the
    // file.
    options.rules_offset = -1;
    EXPECT_THROW(build_game_exe(options), std::invalid_argument);
}

TEST(Fixture, SavedGameUnitsDifferFromTheRulesAndKeepUnit17Whole) {
    fixture_options options;
    auto save = build_saved_game(options);
    // Stops the test if the save is too short, since the loop reads records through a raw pointer
    // with no bounds check.
    ASSERT_GE(save.size(), saved_units_offset + saved_units_size);
    auto rules = make_fixture_rules(options);
    auto saved = make_saved_units(options);
    for (std::size_t k = 0; k < unit_count; ++k) {
        const std::uint8_t* record = save.data() + saved_units_offset + unit_record_size * k;
        // The string ends at the first zero byte, so this also requires the stored name to be
        // terminated right after its last letter.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(record)), saved[k].name);
        for (std::size_t v = 0; v < unit_value_count; ++v) {
            // Values sit two bytes apart after the name, so value 3 is at unit_name_size + 6.
            EXPECT_EQ(record[unit_name_size + 2 * v], saved[k].values[v]);
            // Every value differs from the rules, so a reader that took units from the wrong
            // source would show it at whichever value is compared.
            EXPECT_NE(saved[k].values[v], rules.units[k].values[v]) << k << ' ' << v;
        }
        // The same threshold as for units in the rules region: 0xFF from tech 67 up, 0x00 below.
        EXPECT_EQ(record[33], saved[k].values[unit_tech_value] >= 67 ? 0xFF : 0x00);
    }
    EXPECT_EQ(saved[unit_short_record].name, "Stormcaller");
}

TEST(MakeFixture, WritesTheFolderAndRefusesBadArguments) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("zor_fixture_" + std::to_string(::getpid()));
    // Clears what a run that stopped at a failed ASSERT left behind, since such a run never
    // reaches the removal at the end.
    fs::remove_all(dir);
    std::string tool = MAKE_FIXTURE_BINARY;
#if defined(_WIN32)
    const std::string null_output = " >NUL 2>&1";
#else
    const std::string null_output = " >/dev/null 2>&1";
#endif
    // Runs the real program, so argument parsing and file writing are covered as well as the
    // generator. Later checks need its files, hence the ASSERT.
    ASSERT_EQ(
        std::system(
            (tool + " " + dir.string() + "/game --offset 151083 --save-name zoril1.sve").c_str()),
        0);
    std::vector<char> bytes;
    {
        // Closed before the folder goes: Windows keeps an open file's name.
        std::ifstream exe(dir / "game" / "ZOR.EXE", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(exe), {});
    }
    // Makes sure the six bytes compared next are inside the buffer.
    ASSERT_GT(bytes.size(), 151083u + 6);
    EXPECT_EQ(std::string(bytes.data() + 151083, 6), "Desert");
    EXPECT_TRUE(fs::exists(dir / "game" / "zoril1.sve"));
    // Each line is wrong in its own way: no folder, an option without its value, a value that is
    // no number, a negative seed, an unknown option, and two folders. All must end with a nonzero
    // status.
    for (const char* args :
         {"", " --offset", " --offset x", " DIR --seed -1", " DIR --bogus", " A B"})
        EXPECT_NE(std::system((tool + args + null_output).c_str()), 0) << args;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace zor::fixture
