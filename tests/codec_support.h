/*
 * Turns a seed into a byte region with known contents, and holds a decoded model against those
 * contents. generate makes values and bytes together, load_region cuts the region into the model's
 * five blocks, decode_rules fills the tables from them, and region_of joins the blocks again so a
 * test can compare bytes after encoding. Layout offsets count from the start of their own block,
 * so a write into the region adds that block's start constant; terrain comes first and needs none.
 */
#pragma once
// Shared by the decoder, encoder and fixture tests: generated rules regions
// loaded into a model, and the comparison of decoded tables with what the
// generator put in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/saved_game.h"
#include "fixture/fixture.h"
#include "fixture/fixture_random.h"
#include "rules/block_layout.h"
#include "rules/decode.h"
#include "rules/rules_model.h"

namespace zor::testing {

// Where each block starts in the rules region.
constexpr std::size_t tech_at = terrain_block_size;
constexpr std::size_t impr_at = tech_at + tech_block_size;
constexpr std::size_t unit_at = impr_at + impr_block_size;
constexpr std::size_t leader_at = unit_at + unit_block_size;
// A block size changed on its own stops the build here instead of shifting later offsets
// unnoticed.
static_assert(leader_at + leader_block_size == rules_region_size);

// What went in, where it went and the resulting bytes, from one run of the generator. A trait word
// marked no_offset in the layout has no place in the region.
struct generated {
    fixture::fixture_rules rules;
    fixture::fixture_layout layout;
    std::vector<std::uint8_t> region;
};

inline generated generate(std::uint32_t seed, bool edge = false) {
    fixture::fixture_options options;
    options.seed = seed;
    options.edge_values = edge;
    generated g{fixture::make_fixture_rules(options), {}, {}};
    g.region = fixture::build_rules_region(g.rules, seed, &g.layout);
    return g;
}

// N comes from the block's array type, so the destination decides how many bytes are copied. The
// region must hold at least at + N bytes, since copy_n does not check.
template <std::size_t N>
void copy_block(std::array<std::uint8_t, N>& block, const std::vector<std::uint8_t>& region,
                std::size_t at) {
    std::copy_n(region.begin() + static_cast<std::ptrdiff_t>(at), N, block.begin());
}

inline void load_region(rules_model& model, const std::vector<std::uint8_t>& region) {
    copy_block(model.terrain_block, region, 0);
    copy_block(model.tech_block, region, tech_at);
    copy_block(model.impr_block, region, impr_at);
    copy_block(model.unit_block, region, unit_at);
    copy_block(model.leader_block, region, leader_at);
}

// Reads the blocks, not the tables, so an edited table shows here only after it has been encoded.
// The order is that of load_region, so a load followed by this gives back the same bytes.
inline std::vector<std::uint8_t> region_of(const rules_model& model) {
    std::vector<std::uint8_t> region;
    for (auto block : {std::span<const std::uint8_t>(model.terrain_block),
                       std::span<const std::uint8_t>(model.tech_block),
                       std::span<const std::uint8_t>(model.impr_block),
                       std::span<const std::uint8_t>(model.unit_block),
                       std::span<const std::uint8_t>(model.leader_block)})
        region.insert(region.end(), block.begin(), block.end());
    return region;
}

// Numbers from 67 up, 255 included, read as None; lower ones index the generated names. The number
// must not be negative, since the cast would turn it into a huge index.
inline std::string expected_tech_name(const fixture::fixture_rules& rules, int tech) {
    return tech < 67 ? rules.tech_names[static_cast<std::size_t>(tech)] : "None";
}

// The low byte of a trait word picks the text: 0x01 the first, 0x00 the second, 0xFF the third.
// Another code, such as 0x02, reads Error.
inline std::string expected_trait(std::size_t trait, std::uint8_t code) {
    switch (code) {
        case 0x01:
            return std::string(trait_texts[trait][0]);
        case 0x00:
            return std::string(trait_texts[trait][1]);
        case 0xFF:
            return std::string(trait_texts[trait][2]);
        default:
            return "Error";
    }
}

// Every decoded table against what the generator wrote.
inline void expect_tables_match(const rules_model& model, const fixture::fixture_rules& rules) {
    for (std::size_t a = 0; a < tech_count; ++a)
        EXPECT_EQ(text_of(model.tech_names[a]), rules.tech_names[a]) << a;
    for (std::size_t k = 0; k < unit_count; ++k) {
        const unit_rec& unit = model.unit_table[k];
        const auto& want = rules.units[k];
        // One record is expected to hold only the first unit_short_name_length characters of its
        // name; substr leaves a name shorter than that whole.
        std::string name =
            k == unit_short_record ? want.name.substr(0, unit_short_name_length) : want.name;
        EXPECT_EQ(text_of(unit.name), name) << "unit " << k;
        const std::array<std::int16_t, 11> got{unit.rpl,   unit.typ,  unit.mov,  unit.mx,
                                               unit.atk,   unit.def,  unit.cost, unit.vis,
                                               unit.carry, unit.spcl, unit.tech};
        for (std::size_t v = 0; v < got.size(); ++v)
            EXPECT_EQ(got[v], want.values[v]) << "unit " << k << " value " << v;
        // Looked up from the decoded tech, so this checks that name and number agree; the number
        // itself was checked above.
        EXPECT_EQ(text_of(unit.tech_name), expected_tech_name(rules, unit.tech)) << "unit " << k;
    }
    for (std::size_t i = 0; i < impr_count; ++i) {
        const impr_rec& impr = model.impr_table[i];
        const auto& want = rules.improvements[i];
        EXPECT_EQ(text_of(impr.name), want.name) << "improvement " << i;
        EXPECT_EQ(impr.cost, want.cost) << "improvement " << i;
        EXPECT_EQ(impr.maint, want.maint) << "improvement " << i;
        EXPECT_EQ(impr.tech, want.tech) << "improvement " << i;
        EXPECT_EQ(text_of(impr.tech_name), expected_tech_name(rules, impr.tech))
            << "improvement " << i;
    }
    for (std::size_t k = 0; k < terrain_count; ++k) {
        const terrain_rec& terrain = model.terrain_table[k];
        const auto& want = rules.terrain[k];
        EXPECT_EQ(text_of(terrain.name), want.name) << "terrain " << k;
        const std::array<std::int16_t, 5> got{terrain.mov, terrain.def, terrain.food, terrain.prod,
                                              terrain.trade};
        for (std::size_t v = 0; v < got.size(); ++v)
            EXPECT_EQ(got[v], want.values[v]) << "terrain " << k << " value " << v;
    }
    for (std::size_t l = 0; l < leader_count; ++l) {
        const leader_rec& leader = model.leader_table[l];
        EXPECT_EQ(text_of(leader.name), rules.leaders[l].name) << "leader " << l;
        for (std::size_t t = 0; t < trait_count; ++t) {
            if (leader_has_trait(l, t)) {
                EXPECT_EQ(text_of(leader_trait(leader, t)),
                          expected_trait(t, rules.leaders[l].trait_codes[t]))
                    << "leader " << l << " trait " << t;
            }
        }
    }
    // ASSERT leaves the function when the size is wrong, because the loop and back() below rely on
    // the entries being there. The one extra entry is None, after the tech names.
    ASSERT_EQ(model.tech_choices.size(), tech_count + 1);
    for (std::size_t a = 0; a < tech_count; ++a)
        EXPECT_EQ(model.tech_choices[a], rules.tech_names[a]);
    EXPECT_EQ(model.tech_choices.back(), "None");
}

}  // namespace zor::testing

namespace zor::testing {

// A model holding a generated region, fully decoded.
inline rules_model decoded_model(const generated& g) {
    rules_model model;
    load_region(model, g.region);
    decode_rules(model);
    return model;
}

// Puts text (bytes) into a block at an offset.
template <std::size_t N>
void put_bytes(std::array<std::uint8_t, N>& block, std::size_t at, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        block.at(at + i) = static_cast<std::uint8_t>(text[i]);
}

// A generated region (edge values on odd seeds) whose value words stray from
// what the encoders write for a value: any low byte on the unit and terrain
// values, techs of 67..254, any high byte on any unit or improvement word,
// and trait words with codes 2..254 and any high byte.
inline std::vector<std::uint8_t> odd_values_region(std::uint32_t seed,
                                                   fixture::fixture_random& random) {
    const generated g = generate(seed, seed % 2 == 1);
    auto region = g.region;
    const auto any_byte = [&random] { return static_cast<std::uint8_t>(random.below(256)); };
    for (std::size_t k = 0; k < unit_count; ++k) {
        for (std::size_t at : g.layout.unit_values[k]) {
            region.at(unit_at + at) = any_byte();
            region.at(unit_at + at + 1) = any_byte();
        }
        // Comes after the loop, which has just put a random byte here; the tech would otherwise
        // not be held to 67..254.
        region.at(unit_at + g.layout.unit_values[k][unit_tech_value]) = random.between(67, 254);
    }
    for (std::size_t i = 0; i < impr_count; ++i) {
        // Cost and maintenance keep their low bytes and get only a random high byte; the tech, at
        // index 2, also gets a new low byte about half the time.
        for (std::size_t at : g.layout.impr_values[i]) region.at(impr_at + at + 1) = any_byte();
        if (random.chance(50))
            region.at(impr_at + g.layout.impr_values[i][2]) = random.between(67, 254);
    }
    // Only the first terrain_fixed_count records are changed, one byte for each value.
    for (std::size_t k = 0; k < terrain_fixed_count; ++k)
        for (std::size_t at : g.layout.terrain_values[k]) region.at(at) = any_byte();
    for (std::size_t l = 0; l < leader_count; ++l)
        for (std::size_t at : g.layout.trait_words[l]) {
            if (at == fixture::no_offset) continue;
            // 2..254 leaves out 0, 1 and 255, the codes that have a text, so expected_trait gives
            // Error for a code changed here.
            if (random.chance(50)) region.at(leader_at + at) = random.between(2, 254);
            region.at(leader_at + at + 1) = any_byte();
        }
    return region;
}

// The generator's saved units (edge values on some rounds) with odd words:
// techs of 67..254 and any high byte on any value word.
inline save_unit_block_t odd_saved_units(std::uint32_t seed, fixture::fixture_random& random) {
    fixture::fixture_options options;
    options.seed = seed;
    // Edge values for seeds 1, 5, 9 and so on; a caller that passes only odd seeds still gets both
    // kinds.
    options.edge_values = seed % 4 == 1;
    const auto save = fixture::build_saved_game(options);
    save_unit_block_t block{};
    std::copy_n(save.begin() + static_cast<std::ptrdiff_t>(save_unit_offset), block.size(),
                block.begin());
    for (std::size_t k = 0; k < unit_count; ++k) {
        // A record is its name and then two-byte words, low byte first: value 3 has its low byte
        // at values + 6 and its high byte at values + 7.
        const std::size_t values = k * save_unit_record_size + unit_name_size;
        for (std::size_t v = 0; v < unit_value_count; ++v)
            block[values + 2 * v + 1] = static_cast<std::uint8_t>(random.below(256));
        if (random.chance(50)) block[values + 2 * unit_tech_value] = random.between(67, 254);
    }
    return block;
}

}  // namespace zor::testing
