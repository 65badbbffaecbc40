// Encoders: an encode right after a decode changes nothing, not even a word
// that does not follow the rules; a changed value's word is written by the
// rules exactly; only value bytes, tech high bytes, trait words and gap bytes
// are ever written.

#include "rules/encode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec_support.h"
#include "rules/decode.h"

namespace zor {
namespace {

using testing::decoded_model;
using testing::generate;
using testing::region_of;

// Offsets where two regions differ.
std::vector<std::size_t> changed(const std::vector<std::uint8_t>& a,
                                 const std::vector<std::uint8_t>& b) {
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) at.push_back(i);
    return at;
}

// An unknown trait code reads "Error", and trait2 writes an 'E' back as
// Expansionist: a field left alone must keep its word instead, whatever its
// code and high byte. The edge fixture's leader 1 has code 2 in trait2.
TEST(Encode, UntouchedUnknownTraitCodeKeepsItsBytes) {
    auto g = generate(1, true);
    const std::size_t at = leader_layout[1].trait_code[1];
    ASSERT_EQ(g.region[testing::leader_at + at], 2);
    const std::vector<std::array<std::uint8_t, 2>> words{
        {0x02, 0x00}, {0x7F, 0x7F}, {0xFE, 0xFF}, {0x45, 0x01}};
    for (const auto& word : words) {
        rules_model model = decoded_model(g);
        model.leader_block[at] = word[0];
        model.leader_block[at + 1] = word[1];
        decode_leaders(model);
        ASSERT_EQ(text_of(model.leader_table[1].trait2), "Error");
        const auto before = region_of(model);
        encode_all_tables(model);
        EXPECT_EQ(changed(before, region_of(model)), std::vector<std::size_t>{}) << int(word[0]);
    }
}

TEST(Encode, TechWordsFollowTheNoneRules) {
    struct tech_case {
        std::int16_t tech;
        std::uint8_t unit_high;
        std::uint8_t impr_high;
    };
    // Units: 0xFF from 67 on; improvements: from 68 on.
    const std::vector<tech_case> cases{
        {66, 0x00, 0x00}, {67, 0xFF, 0x00}, {68, 0xFF, 0xFF}, {255, 0xFF, 0xFF}, {0, 0x00, 0x00}};
    auto g = generate(11);
    for (const auto& c : cases) {
        rules_model model = decoded_model(g);
        std::size_t unit_tech = g.layout.unit_values[2][unit_tech_value];
        std::size_t impr_tech = g.layout.impr_values[5][2];
        // Start from another stored tech, so that the value really changes,
        // and from the opposite high bytes, so that each is seen to be written.
        model.unit_block.at(unit_tech) = low_byte(c.tech) ^ 0x01;
        model.impr_block.at(impr_tech) = low_byte(c.tech) ^ 0x01;
        model.unit_block.at(unit_tech + 1) = static_cast<std::uint8_t>(~c.unit_high);
        model.impr_block.at(impr_tech + 1) = static_cast<std::uint8_t>(~c.impr_high);
        model.unit_table[2].tech = c.tech;
        model.impr_table[5].tech = c.tech;
        encode_units(model);
        encode_improvements(model);
        EXPECT_EQ(model.unit_block[unit_tech], low_byte(c.tech)) << c.tech;
        EXPECT_EQ(model.unit_block[unit_tech + 1], c.unit_high) << c.tech;
        EXPECT_EQ(model.impr_block[impr_tech], low_byte(c.tech)) << c.tech;
        EXPECT_EQ(model.impr_block[impr_tech + 1], c.impr_high) << c.tech;
    }
}

TEST(Encode, LastUnitsTechHighByteKeepsItsValue) {
    auto g = generate(12);
    for (std::int16_t tech : {std::int16_t{3}, std::int16_t{67}, std::int16_t{255}}) {
        rules_model model = decoded_model(g);
        std::size_t high = g.layout.unit_values[27][unit_tech_value] + 1;
        model.unit_block.at(high) = 0x5C;
        model.unit_table[27].tech = tech;
        encode_units(model);
        EXPECT_EQ(model.unit_block[high - 1], low_byte(tech));
        EXPECT_EQ(model.unit_block[high], 0x5C) << tech;
    }
}

TEST(Encode, NumbersAreWrittenAsTheirLowByte) {
    auto g = generate(13);
    rules_model model = decoded_model(g);
    model.unit_table[4].cost = 300;
    model.impr_table[6].maint = 263;
    model.terrain_table[2].mov = 511;
    model.terrain_table[19].food = -1;
    encode_all_tables(model);
    EXPECT_EQ(model.unit_block[g.layout.unit_values[4][6]], 44);
    EXPECT_EQ(model.impr_block[g.layout.impr_values[6][1]], 7);
    EXPECT_EQ(model.terrain_block[g.layout.terrain_values[2][0]], 255);
    EXPECT_EQ(model.terrain_block[g.layout.terrain_values[19][2]], 255);
}

TEST(Encode, TraitWordsByFirstLetter) {
    struct trait_case {
        std::size_t trait;
        std::string text;
        std::uint8_t low, high;
    };
    const std::vector<trait_case> cases{
        {0, "Aggressive   ", 0x01, 0x00},
        {0, "Friendly     ", 0xFF, 0xFF},
        {0, "None         ", 0x00, 0x00},
        {0, "Error", 0x00, 0x00},
        {1, "Expansionist ", 0x01, 0x00},
        {1, "Perfectionist", 0xFF, 0xFF},
        {1, "Error", 0x01, 0x00},
        {2, "Civilized    ", 0x01, 0x00},
        {2, "Militaristic ", 0xFF, 0xFF},
        {2, "Error", 0x00, 0x00},
        {2, "", 0x00, 0x00},
    };
    auto g = generate(14);
    for (const auto& c : cases) {
        rules_model model = decoded_model(g);
        set_text(leader_trait(model.leader_table[13], c.trait), c.text);
        encode_leaders(model);
        std::size_t at = leader_layout[13].trait_code[c.trait];
        EXPECT_EQ(model.leader_block[at], c.low) << c.trait << " '" << c.text << "'";
        EXPECT_EQ(model.leader_block[at + 1], c.high) << c.trait << " '" << c.text << "'";
    }
}

TEST(Encode, LeaderWithoutTrait1And2GetsOnlyItsTrait3Word) {
    auto g = generate(15);
    rules_model model = decoded_model(g);
    auto before = model.leader_block;
    set_text(model.leader_table[3].trait1, "Aggressive   ");
    set_text(model.leader_table[3].trait2, "Perfectionist");
    const bool was_militaristic = model.leader_block[158] == 0xFF;
    set_text(model.leader_table[3].trait3, was_militaristic ? "Civilized    " : "Militaristic ");
    encode_leaders(model);
    std::vector<std::size_t> diff;
    for (std::size_t i = 0; i < leader_block_size; ++i)
        if (before[i] != model.leader_block[i]) diff.push_back(i);
    // Both bytes change: FF FF <-> 01 00 or 00 00 -> FF FF.
    EXPECT_EQ(diff, (std::vector<std::size_t>{158, 159}));
}

TEST(Encode, Unit17ValuesOneByteEarlierAndNoNameWritten) {
    auto g = generate(16);
    rules_model model = decoded_model(g);
    auto before = model.unit_block;
    model.unit_table[17].rpl = 99;
    model.unit_table[18].rpl = 98;
    set_text(model.unit_table[17].name, "Renamed");
    set_text(model.unit_table[18].name, "Renamed");
    encode_units(model);
    EXPECT_EQ(model.unit_block[unit_record_size * 17 + 11], 99);
    EXPECT_EQ(model.unit_block[unit_record_size * 18 - 1 + 12], 98);
    for (std::size_t k : {17u, 18u}) {
        const auto& name = g.layout.unit_names[k];
        EXPECT_TRUE(std::equal(before.begin() + long(name.start),
                               before.begin() + long(name.start + name.length),
                               model.unit_block.begin() + long(name.start)));
    }
}

// A value of 65..90 is a capital letter. Written into a scanned block, it
// must read back as itself, leave the names alone, survive another encode,
// and read back the same after the program starts again on the same bytes.
TEST(Encode, CapitalLetterValuesStaySoundAcrossEncodesAndRestarts) {
    auto g = generate(17);
    rules_model model = decoded_model(g);
    for (std::size_t i = 0; i < impr_count; ++i) {
        model.impr_table[i].cost = static_cast<std::int16_t>('A' + i % 26);
        model.impr_table[i].tech = 66;
    }
    for (std::size_t k = 0; k < terrain_count; ++k) model.terrain_table[k].trade = 'Z';
    encode_improvements(model);
    encode_terrain(model);
    auto once = region_of(model);
    decode_improvements(model);
    decode_terrain(model);
    encode_improvements(model);
    encode_terrain(model);
    EXPECT_EQ(region_of(model), once);

    rules_model restarted;
    testing::load_region(restarted, once);
    decode_rules(restarted);
    for (rules_model* m : {&model, &restarted}) {
        for (std::size_t i = 0; i < impr_count; ++i) {
            EXPECT_EQ(text_of(m->impr_table[i].name), g.rules.improvements[i].name) << i;
            EXPECT_EQ(m->impr_table[i].cost, 'A' + int(i % 26)) << i;
            EXPECT_EQ(m->impr_table[i].maint, g.rules.improvements[i].maint) << i;
            EXPECT_EQ(text_of(m->impr_table[i].tech_name), g.rules.tech_names[66]) << i;
        }
        for (std::size_t k = 0; k < terrain_count; ++k) {
            EXPECT_EQ(text_of(m->terrain_table[k].name), g.rules.terrain[k].name) << k;
            EXPECT_EQ(m->terrain_table[k].trade, 'Z') << k;
            EXPECT_EQ(m->terrain_table[k].mov, g.rules.terrain[k].values[0]) << k;
        }
    }
}

TEST(Encode, EncodersWithoutAnEarlierDecodeFindTheirGapsFirst) {
    auto g = generate(18);
    rules_model model;
    testing::load_region(model, g.region);
    decode_units(model);
    decode_improvements(model);
    decode_terrain(model);
    decode_leaders(model);
    encode_all_tables(model);
    EXPECT_EQ(region_of(model), g.region);
}

}  // namespace
}  // namespace zor
