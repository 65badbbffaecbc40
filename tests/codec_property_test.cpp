// Properties of decode and encode over many generated blocks, and over
// random and damaged ones: every edited field reads back as its low byte,
// names never change, and nothing but value bytes, tech high bytes, trait
// words and gap bytes is ever written.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "codec_support.h"
#include "files/saved_game.h"
#include "fixture/fixture_random.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "rules/name_scan.h"
#include "rules/unit_fields.h"

namespace zor {
namespace {

using fixture::fixture_random;
using fixture::no_offset;
using testing::generate;
using testing::impr_at;
using testing::leader_at;
using testing::region_of;
using testing::tech_at;
using testing::unit_at;

// Any byte value, capital letters often, and now and then more than a byte holds.
std::int16_t random_value(fixture_random& random) {
    switch (random.below(10)) {
        case 0:
        case 1:
        case 2:
            return static_cast<std::int16_t>(random.between('A', 'Z'));
        case 3:
            return static_cast<std::int16_t>(256 + random.below(768));
        default:
            return static_cast<std::int16_t>(random.below(256));
    }
}

std::string random_trait(fixture_random& random, std::size_t trait) {
    switch (random.below(5)) {
        case 3:
            return "Error";
        case 4:
            return "garbage";
        default:
            return std::string(trait_texts[trait][random.below(3)]);
    }
}

// Every editable field of every record set to a random value.
void edit_everything(rules_model& model, fixture_random& random) {
    for (auto& unit : model.unit_table)
        for (std::int16_t* v : unit_values(unit)) *v = random_value(random);
    for (auto& impr : model.impr_table) {
        impr.cost = random_value(random);
        impr.maint = random_value(random);
        impr.tech = random_value(random);
    }
    for (auto& terrain : model.terrain_table)
        for (std::int16_t* v :
             {&terrain.mov, &terrain.def, &terrain.food, &terrain.prod, &terrain.trade})
            *v = random_value(random);
    for (std::size_t l = 0; l < leader_count; ++l)
        for (std::size_t t = 0; t < trait_count; ++t)
            set_text(leader_trait(model.leader_table[l], t), random_trait(random, t));
}

// What a trait field reads after its text went through encode and decode:
// a text that is still what the field was generated as leaves its word as it
// is (an unknown code keeps reading "Error"); any other text is coded by its
// first letter.
std::string trait_after(std::size_t trait, std::string_view text, std::uint8_t generated_code) {
    if (text == testing::expected_trait(trait, generated_code)) return std::string(text);
    char first = text.empty() ? '\0' : text[0];
    std::size_t row = first == trait_code_one_letter[trait]         ? 0
                      : first == trait_code_minus_one_letter[trait] ? 2
                                                                    : 1;
    return std::string(trait_texts[trait][row]);
}

std::array<std::int16_t, 5> terrain_values(const terrain_rec& t) {
    return {t.mov, t.def, t.food, t.prod, t.trade};
}

// The edited tables against what a decode of the encoded blocks gives.
void expect_edits_read_back(const rules_model& edited, const rules_model& decoded,
                            const testing::generated& g, const std::string& how) {
    for (std::size_t k = 0; k < unit_count; ++k) {
        auto want = unit_values(edited.unit_table[k]);
        auto got = unit_values(decoded.unit_table[k]);
        for (std::size_t v = 0; v < want.size(); ++v)
            ASSERT_EQ(*got[v], low_byte(*want[v])) << how << " unit " << k << " value " << v;
    }
    for (std::size_t i = 0; i < impr_count; ++i) {
        const auto& want = edited.impr_table[i];
        const auto& got = decoded.impr_table[i];
        ASSERT_EQ(got.cost, low_byte(want.cost)) << how << " improvement " << i;
        ASSERT_EQ(got.maint, low_byte(want.maint)) << how << " improvement " << i;
        ASSERT_EQ(got.tech, low_byte(want.tech)) << how << " improvement " << i;
        ASSERT_EQ(text_of(got.name), text_of(want.name)) << how << " improvement " << i;
    }
    for (std::size_t k = 0; k < terrain_count; ++k) {
        auto want = terrain_values(edited.terrain_table[k]);
        auto got = terrain_values(decoded.terrain_table[k]);
        for (std::size_t v = 0; v < want.size(); ++v)
            ASSERT_EQ(got[v], low_byte(want[v])) << how << " terrain " << k;
        ASSERT_EQ(text_of(decoded.terrain_table[k].name), text_of(edited.terrain_table[k].name))
            << how << " terrain " << k;
    }
    for (std::size_t l = 0; l < leader_count; ++l)
        for (std::size_t t = 0; t < trait_count; ++t)
            if (leader_has_trait(l, t)) {
                ASSERT_EQ(text_of(leader_trait(decoded.leader_table[l], t)),
                          trait_after(t, text_of(leader_trait(edited.leader_table[l], t)),
                                      g.rules.leaders[l].trait_codes[t]))
                    << how << " leader " << l << " trait " << t;
            }
}

// The region offsets an encoder may write in a generated region, with the
// byte each must hold after encoding the edited model.
std::vector<std::pair<std::size_t, std::uint8_t>> expected_writes(const testing::generated& g,
                                                                  const rules_model& m) {
    std::vector<std::pair<std::size_t, std::uint8_t>> writes;
    for (std::size_t k = 0; k < unit_count; ++k) {
        auto values = unit_values(m.unit_table[k]);
        for (std::size_t v = 0; v < values.size(); ++v)
            writes.push_back({unit_at + g.layout.unit_values[k][v], low_byte(*values[v])});
        if (g.layout.unit_tech_high[k] != no_offset)
            writes.push_back(
                {unit_at + g.layout.unit_tech_high[k], m.unit_table[k].tech >= 67 ? 0xFF : 0x00});
    }
    for (std::size_t i = 0; i < impr_count; ++i) {
        const auto& impr = m.impr_table[i];
        const std::array<std::int16_t, 3> values{impr.cost, impr.maint, impr.tech};
        for (std::size_t v = 0; v < 3; ++v)
            writes.push_back({impr_at + g.layout.impr_values[i][v], low_byte(values[v])});
        if (g.layout.impr_tech_high[i] != no_offset)
            writes.push_back({impr_at + g.layout.impr_tech_high[i], impr.tech >= 68 ? 0xFF : 0x00});
    }
    for (std::size_t k = 0; k < terrain_count; ++k) {
        auto values = terrain_values(m.terrain_table[k]);
        for (std::size_t v = 0; v < values.size(); ++v)
            writes.push_back({g.layout.terrain_values[k][v], low_byte(values[v])});
    }
    for (std::size_t l = 0; l < leader_count; ++l)
        for (std::size_t t = 0; t < trait_count; ++t) {
            std::size_t at = g.layout.trait_words[l][t];
            if (at == no_offset) continue;
            const std::uint8_t generated_code = g.rules.leaders[l].trait_codes[t];
            std::string text =
                trait_after(t, text_of(leader_trait(m.leader_table[l], t)), generated_code);
            if (text == testing::expected_trait(t, generated_code)) continue;  // left as it was
            std::uint8_t code = text == trait_texts[t][0]   ? 0x01
                                : text == trait_texts[t][2] ? 0xFF
                                                            : 0x00;
            writes.push_back({leader_at + at, code});
            writes.push_back({leader_at + at + 1, code == 0xFF ? 0xFF : 0x00});
        }
    return writes;
}

TEST(CodecProperty, EditedGeneratedBlocksReadBackAndChangeOnlyTheirFields) {
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto g = generate(seed, seed % 2 == 1);
        rules_model model = testing::decoded_model(g);
        fixture_random random(seed * 7919u);
        edit_everything(model, random);
        encode_all_tables(model);
        auto encoded = region_of(model);

        // Exactly the fields' bytes changed, to exactly the low bytes and words.
        auto writes = expected_writes(g, model);
        std::set<std::size_t> may_change;
        for (auto [at, byte] : writes) {
            ASSERT_EQ(encoded[at], byte) << "region offset " << at;
            may_change.insert(at);
        }
        for (std::size_t i = 0; i < rules_region_size; ++i)
            if (!may_change.count(i)) {
                ASSERT_EQ(encoded[i], g.region[i]) << "region offset " << i;
            }

        // The editors' decoders (through the recorded offsets) read the edits back.
        rules_model table_decoded = model;
        decode_improvements(table_decoded);
        decode_units(table_decoded);
        decode_terrain(table_decoded);
        decode_leaders(table_decoded);
        expect_edits_read_back(model, table_decoded, g, "table decode");

        // So does a fresh full decode of the same bytes (a restart, or LOAD of
        // a saved data file), capital-letter values included.
        rules_model restarted;
        testing::load_region(restarted, encoded);
        decode_rules(restarted);
        expect_edits_read_back(model, restarted, g, "full decode");

        // Encoding again writes the same bytes.
        encode_all_tables(model);
        ASSERT_EQ(region_of(model), encoded);
    }
}

// --- Random and damaged blocks -------------------------------------------

std::vector<std::uint8_t> damaged_region(std::uint32_t round, fixture_random& random) {
    auto g = generate(round);
    auto region = g.region;
    switch (round % 5) {
        case 0:  // random bytes
            for (auto& b : region) b = static_cast<std::uint8_t>(random.below(256));
            break;
        case 1:  // random bytes, mostly letters: long names everywhere
            for (auto& b : region)
                b = random.chance(70) ? random.between('A', 'z')
                                      : static_cast<std::uint8_t>(random.below(256));
            break;
        case 2:  // a generated region with bytes flipped
            for (unsigned n = random.between(1, 60); n > 0; --n)
                region[random.below(rules_region_size)] ^= random.between(1, 255);
            break;
        case 3: {  // a run of capitals: names that run to the end of a block
            std::size_t from = random.below(rules_region_size);
            for (std::size_t i = from;
                 i < std::min(rules_region_size, from + random.between(20, 255)); ++i)
                region[i] = random.between('A', 'Z');
            break;
        }
        default: {  // a scanned block that stops making sense part-way: zeros
            std::size_t from = random.below(static_cast<std::uint32_t>(unit_at));
            std::fill(region.begin() + long(from), region.begin() + long(unit_at), std::uint8_t{0});
            break;
        }
    }
    return region;
}

void mark_span(std::vector<bool>& marks, std::size_t at, const block_span& span) {
    for (std::size_t i = 0; i < span.length; ++i) marks.at(at + span.start + i) = true;
}

// Region offsets that hold a name byte, as a decode of the region finds them.
std::vector<bool> name_bytes(const rules_model& model) {
    std::vector<bool> names(rules_region_size, false);
    for (const auto& span : scan_impr_block(model.impr_block).names)
        mark_span(names, impr_at, span);
    for (const auto& span : scan_terrain_block(model.terrain_block).names)
        mark_span(names, 0, span);
    for (std::size_t k = 0; k < terrain_fixed_count; ++k)
        mark_span(names, 0, {terrain_record_size * k, terrain_name_size});
    for (std::size_t k = 0; k < unit_count; ++k)
        mark_span(names, unit_at,
                  {unit_record_start(k), unit_value_area(k) - unit_record_start(k)});
    for (const auto& row : leader_layout)
        mark_span(names, leader_at, {row.name_offset, row.name_bytes});
    return names;
}

// Region offsets that an encoder may write: recorded gap bytes, unit value
// areas, trait words.
std::vector<bool> writable_bytes(const rules_model& model) {
    std::vector<bool> writable(rules_region_size, false);
    for (const auto& entry : model.impr_gap_at)
        for (std::int16_t at : entry)
            if (at >= 0) writable.at(impr_at + static_cast<std::size_t>(at)) = true;
    for (const auto& entry : model.terrain_gap_at)
        for (std::int16_t at : entry)
            if (at >= 0) writable.at(static_cast<std::size_t>(at)) = true;
    for (std::size_t k = 0; k < unit_count; ++k)
        mark_span(writable, unit_at, {unit_value_area(k), unit_value_area_size});
    for (std::size_t l = 0; l < leader_count; ++l)
        for (std::size_t t = 0; t < trait_count; ++t)
            if (leader_has_trait(l, t))
                mark_span(writable, leader_at, {leader_layout[l].trait_code[t], 2});
    return writable;
}

TEST(CodecProperty, RandomAndDamagedBlocksNeverLoseANameByte) {
    fixture_random random(4242);
    for (std::uint32_t round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        auto region = damaged_region(round, random);
        rules_model model;
        testing::load_region(model, region);
        decode_rules(model);
        auto names = name_bytes(model);
        auto writable = writable_bytes(model);
        edit_everything(model, random);
        encode_all_tables(model);
        auto encoded = region_of(model);
        for (std::size_t i = 0; i < rules_region_size; ++i) {
            if (names[i]) {
                ASSERT_EQ(encoded[i], region[i]) << "name byte at region offset " << i;
            }
            ASSERT_FALSE(!writable[i] && encoded[i] != region[i])
                << "unwritable byte at region offset " << i;
            ASSERT_FALSE(names[i] && writable[i]) << "name byte recorded as a gap byte at " << i;
        }
        ASSERT_TRUE(std::equal(encoded.begin() + long(tech_at), encoded.begin() + long(impr_at),
                               region.begin() + long(tech_at)));
    }
}

// --- Encode right after decode ---------------------------------------------

TEST(CodecProperty, EncodeRightAfterDecodeChangesNoByteOfAnyBlock) {
    fixture_random random(2718);
    for (std::uint32_t round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto region = round % 2 == 0 ? testing::odd_values_region(round + 1, random)
                                           : damaged_region(round, random);
        rules_model model;
        testing::load_region(model, region);
        decode_rules(model);
        encode_all_tables(model);
        ASSERT_EQ(region_of(model), region);
        // The same after the editors' own decoders, which read through the
        // recorded offsets.
        decode_units(model);
        decode_improvements(model);
        decode_terrain(model);
        decode_leaders(model);
        encode_all_tables(model);
        ASSERT_EQ(region_of(model), region);
    }
}

TEST(CodecProperty, SavedUnitsEncodeRightAfterDecodeChangesNoByte) {
    fixture_random random(3141);
    rules_model model = testing::decoded_model(generate(5));
    for (std::uint32_t round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Bytes at random, or the generator's saved units with odd words.
        save_unit_block_t block{};
        if (round % 2 == 0) {
            for (auto& byte : block) byte = static_cast<std::uint8_t>(random.below(256));
        } else {
            block = testing::odd_saved_units(round, random);
        }
        const save_unit_block_t before = block;
        decode_saved_units(block, model, model.unit_table);
        encode_saved_units(model.unit_table, block);
        ASSERT_EQ(block, before);
    }
}

}  // namespace
}  // namespace zor
