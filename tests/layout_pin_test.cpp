// Records written byte by byte at offsets counted by hand, read and written
// by the editor's decoders and encoders. The generator behind the other
// codec tests has its own copy of the layout; a number wrong in both would
// pass every round trip, but not these. Every offset here is a literal on
// purpose: none is taken from the editor's headers.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "files/saved_game.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "rules/rules_model.h"

namespace zor {
namespace {

using namespace std::string_view_literals;
using byte_changes = std::map<std::size_t, std::uint8_t>;

template <std::size_t N>
void put(std::array<std::uint8_t, N>& block, std::size_t at,
         std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) block.at(at++) = b;
}

template <std::size_t N>
void put_text(std::array<std::uint8_t, N>& block, std::size_t at, std::string_view text) {
    for (char c : text) block.at(at++) = static_cast<std::uint8_t>(c);
}

// Offset -> new byte, for every byte that differs.
template <std::size_t N>
byte_changes changes(const std::array<std::uint8_t, N>& before,
                     const std::array<std::uint8_t, N>& after) {
    byte_changes changed;
    for (std::size_t i = 0; i < N; ++i)
        if (before[i] != after[i]) changed[i] = after[i];
    return changed;
}

// --- Units ------------------------------------------------------------------

struct unit_row {
    std::size_t unit;
    std::size_t start;        // first name byte in the block
    std::string_view stored;  // the whole name field
    std::string_view shown;   // the name the table shows
    std::size_t values_at;    // rpl's low byte
};
// Record 17's name field is a byte short, and the records after it start a
// byte early; the table shows only the start of its name.
const std::array<unit_row, 5> unit_rows{{
    {0, 0, "Quillrider\0\0"sv, "Quillrider", 12},
    {5, 170, "Saltwarden\0\0"sv, "Saltwarden", 182},
    {17, 578, "Marshlander"sv, "Mars", 589},
    {18, 611, "Gloomhound\0\0"sv, "Gloomhound", 623},
    {27, 917, "Tidewright\0\0"sv, "Tidewright", 929},
}};

// Value v of row r: a low byte unique to the row and value, and a high byte
// that a reader of the wrong byte would take instead.
std::uint8_t unit_low(std::size_t row, std::size_t v) {
    return static_cast<std::uint8_t>(16 * row + v + 1);
}
std::uint8_t unit_high(std::size_t v) { return static_cast<std::uint8_t>(0xE0 + v); }

rules_model model_with_unit_rows() {
    rules_model model;
    for (std::size_t r = 0; r < unit_rows.size(); ++r) {
        put_text(model.unit_block, unit_rows[r].start, unit_rows[r].stored);
        for (std::size_t v = 0; v < 11; ++v)
            put(model.unit_block, unit_rows[r].values_at + 2 * v, {unit_low(r, v), unit_high(v)});
    }
    decode_units(model);
    return model;
}

TEST(LayoutPin, UnitRecordsDecodeFieldByField) {
    const rules_model model = model_with_unit_rows();
    for (std::size_t r = 0; r < unit_rows.size(); ++r) {
        const unit_row& row = unit_rows[r];
        SCOPED_TRACE("unit " + std::to_string(row.unit));
        const unit_rec& u = model.unit_table[row.unit];
        EXPECT_EQ(text_of(u.name), row.shown);
        const std::array<std::int16_t, 11> got{u.rpl,  u.typ, u.mov,   u.mx,   u.atk, u.def,
                                               u.cost, u.vis, u.carry, u.spcl, u.tech};
        for (std::size_t v = 0; v < got.size(); ++v)
            EXPECT_EQ(got[v], unit_low(r, v)) << "value " << v;
    }
}

struct unit_edit {
    std::size_t unit;
    std::int16_t unit_rec::*field;
    std::int16_t value;
    byte_changes expected;
};

TEST(LayoutPin, UnitEditsLandOnTheirBytes) {
    const std::vector<unit_edit> edits{
        {0, &unit_rec::rpl, 127, {{12, 127}}},
        {18, &unit_rec::atk, 9, {{631, 9}}},
        {17, &unit_rec::cost, 33, {{601, 33}}},
        // From 67 on a unit's tech word reads FF high; below, 00.
        {5, &unit_rec::tech, 67, {{202, 0x43}, {203, 0xFF}}},
        {5, &unit_rec::tech, 12, {{202, 12}, {203, 0x00}}},
        // The last record's tech high byte is never written.
        {27, &unit_rec::tech, 255, {{949, 0xFF}}},
    };
    for (const unit_edit& edit : edits) {
        SCOPED_TRACE("unit " + std::to_string(edit.unit) + " to " + std::to_string(edit.value));
        rules_model model = model_with_unit_rows();
        const unit_block_t before = model.unit_block;
        model.unit_table[edit.unit].*edit.field = edit.value;
        encode_units(model);
        EXPECT_EQ(changes(before, model.unit_block), edit.expected);
    }
}

// --- Improvements -------------------------------------------------------------

struct impr_row {
    std::size_t impr;
    std::string_view name;
    std::size_t cost_at, maint_at, tech_at, tech_high_at;
    std::uint8_t cost, maint, tech, tech_high;
};
// Names one letter each, 14 bytes apart from offset 0, so improvement i's
// end byte is at 14i + 1. The rows cover every layout class in use: 1 (the
// rest), 2 (31, 32, 34), 5 (33), 3 (35), 4 (36), and the last improvement,
// whose tech high byte lies past its gap.
const std::array<impr_row, 6> impr_rows{{
    {0, "A", 8, 10, 12, 13, 40, 2, 5, 0x00},
    {31, "F", 438, 440, 442, 443, 41, 3, 6, 0x00},
    {33, "H", 464, 466, 468, 469, 42, 4, 7, 0x00},
    {35, "J", 493, 495, 497, 498, 43, 5, 200, 0xFF},
    {36, "K", 509, 511, 513, 514, 44, 6, 9, 0x00},
    {44, "S", 624, 626, 628, 629, 45, 1, 66, 0x00},
}};

rules_model model_with_impr_rows() {
    rules_model model;
    for (std::size_t i = 0; i < 45; ++i)
        model.impr_block[14 * i] = static_cast<std::uint8_t>('A' + i % 26);
    // The cost and maint words get odd high bytes, which no decoder may read.
    for (const impr_row& row : impr_rows) {
        put(model.impr_block, row.cost_at, {row.cost, 0x11});
        put(model.impr_block, row.maint_at, {row.maint, 0x11});
        put(model.impr_block, row.tech_at, {row.tech, row.tech_high});
    }
    decode_improvements(model);
    return model;
}

TEST(LayoutPin, ImprovementsOfEveryLayoutClassDecode) {
    const rules_model model = model_with_impr_rows();
    for (const impr_row& row : impr_rows) {
        SCOPED_TRACE("improvement " + std::to_string(row.impr));
        const impr_rec& impr = model.impr_table[row.impr];
        EXPECT_EQ(text_of(impr.name), row.name);
        EXPECT_EQ(impr.cost, row.cost);
        EXPECT_EQ(impr.maint, row.maint);
        EXPECT_EQ(impr.tech, row.tech);
    }
}

struct impr_edit {
    std::size_t impr;
    std::int16_t impr_rec::*field;
    std::int16_t value;
    byte_changes expected;
};

TEST(LayoutPin, ImprovementEditsLandOnTheirBytes) {
    const std::vector<impr_edit> edits{
        {0, &impr_rec::maint, 5, {{10, 5}}},
        {31, &impr_rec::maint, 8, {{440, 8}}},
        {33, &impr_rec::cost, 90, {{464, 90}}},
        // An improvement's tech word reads FF high only from 68 on.
        {35, &impr_rec::tech, 67, {{497, 67}, {498, 0x00}}},
        {36, &impr_rec::tech, 68, {{513, 68}, {514, 0xFF}}},
        {44, &impr_rec::tech, 200, {{628, 200}}},
    };
    for (const impr_edit& edit : edits) {
        SCOPED_TRACE("improvement " + std::to_string(edit.impr) + " to " +
                     std::to_string(edit.value));
        rules_model model = model_with_impr_rows();
        const impr_block_t before = model.impr_block;
        model.impr_table[edit.impr].*edit.field = edit.value;
        encode_improvements(model);
        EXPECT_EQ(changes(before, model.impr_block), edit.expected);
    }
}

// --- Terrain -----------------------------------------------------------------

struct terrain_row {
    std::size_t record;
    std::size_t name_at;
    std::string_view name;
    std::size_t values_at;  // mov; def food prod trade follow
};
// Records 0..14 every 19 bytes, values right after a 12-byte name field;
// records 15..23 found by a scan from 285, values 7 bytes after the end
// byte. Records 17..22 are one-letter names at 330, 350, ... 430.
const std::array<terrain_row, 6> terrain_rows{{
    {0, 0, "Desert", 12},
    {7, 133, "Cinderbank", 145},
    {14, 266, "Hollowmere", 278},
    {15, 285, "Fen", 295},
    {16, 303, "Saltpan", 317},
    {23, 450, "Wold", 461},
}};

std::uint8_t terrain_value(std::size_t row, std::size_t v) {
    return static_cast<std::uint8_t>(10 * row + v + 1);
}

rules_model model_with_terrain_rows() {
    rules_model model;
    for (std::size_t k = 17; k < 23; ++k) model.terrain_block[330 + 20 * (k - 17)] = 'Q';
    for (std::size_t r = 0; r < terrain_rows.size(); ++r) {
        const terrain_row& row = terrain_rows[r];
        put_text(model.terrain_block, row.name_at, row.name);
        for (std::size_t v = 0; v < 5; ++v)
            model.terrain_block[row.values_at + v] = terrain_value(r, v);
    }
    // A fixed record's last two bytes hold no value.
    put(model.terrain_block, 283, {0x5A, 0x5A});
    decode_terrain(model);
    return model;
}

TEST(LayoutPin, FixedAndScannedTerrainDecode) {
    const rules_model model = model_with_terrain_rows();
    for (std::size_t r = 0; r < terrain_rows.size(); ++r) {
        const terrain_row& row = terrain_rows[r];
        SCOPED_TRACE("terrain " + std::to_string(row.record));
        const terrain_rec& t = model.terrain_table[row.record];
        EXPECT_EQ(text_of(t.name), row.name);
        const std::array<std::int16_t, 5> got{t.mov, t.def, t.food, t.prod, t.trade};
        for (std::size_t v = 0; v < got.size(); ++v)
            EXPECT_EQ(got[v], terrain_value(r, v)) << "value " << v;
    }
}

struct terrain_edit {
    std::size_t record;
    std::int16_t terrain_rec::*field;
    std::int16_t value;
    byte_changes expected;
};

TEST(LayoutPin, TerrainEditsLandOnTheirBytes) {
    const std::vector<terrain_edit> edits{
        {0, &terrain_rec::mov, 2, {{12, 2}}},
        {14, &terrain_rec::trade, 4, {{282, 4}}},
        {15, &terrain_rec::prod, 0, {{298, 0}}},
        {16, &terrain_rec::food, 9, {{319, 9}}},
        // 'F': a capital, which only the recorded offsets keep from reading
        // as a name later.
        {23, &terrain_rec::def, 70, {{462, 70}}},
    };
    for (const terrain_edit& edit : edits) {
        SCOPED_TRACE("terrain " + std::to_string(edit.record) + " to " +
                     std::to_string(edit.value));
        rules_model model = model_with_terrain_rows();
        const terrain_block_t before = model.terrain_block;
        model.terrain_table[edit.record].*edit.field = edit.value;
        encode_terrain(model);
        EXPECT_EQ(changes(before, model.terrain_block), edit.expected);
    }
}

// --- Leaders -----------------------------------------------------------------

struct leader_row {
    std::size_t leader;
    std::size_t name_at;
    std::string_view name;               // all of the leader's name bytes
    std::array<std::size_t, 3> code_at;  // 0: no word for that trait
    std::array<std::uint8_t, 3> code;
    std::array<std::string_view, 3> shown;  // an absent trait's field stays empty
};
const std::array<leader_row, 4> leader_rows{{
    {0, 0, "Brenna", {0, 25, 27}, {0, 0x01, 0xFF}, {"", "Expansionist ", "Militaristic "}},
    {3, 128, "Dunstane", {0, 0, 158}, {0, 0, 0x01}, {"", "", "Civilized    "}},
    {4,
     164,
     "Ilsa Marrow",
     {197, 199, 201},
     {0x01, 0xFF, 0x00},
     {"Aggressive   ", "Perfectionist", "None         "}},
    {13,
     550,
     "Lady Cressid",
     {582, 584, 586},
     {0xFF, 0x02, 0x01},
     {"Friendly     ", "Error", "Civilized    "}},
}};

rules_model model_with_leader_rows() {
    rules_model model;
    for (const leader_row& row : leader_rows) {
        put_text(model.leader_block, row.name_at, row.name);
        // A letter right after the name bytes, which a name must not take in.
        model.leader_block[row.name_at + row.name.size()] = 'X';
        for (std::size_t t = 0; t < 3; ++t)
            if (row.code_at[t] != 0)
                put(model.leader_block, row.code_at[t],
                    {row.code[t], std::uint8_t(row.code[t] == 0xFF ? 0xFF : 0x00)});
    }
    decode_leaders(model);
    return model;
}

TEST(LayoutPin, LeaderNamesAndTraitWordsDecode) {
    const rules_model model = model_with_leader_rows();
    for (const leader_row& row : leader_rows) {
        SCOPED_TRACE("leader " + std::to_string(row.leader));
        const leader_rec& leader = model.leader_table[row.leader];
        EXPECT_EQ(text_of(leader.name), row.name);
        const std::array<std::string_view, 3> traits{text_of(leader.trait1), text_of(leader.trait2),
                                                     text_of(leader.trait3)};
        for (std::size_t t = 0; t < 3; ++t) {
            EXPECT_EQ(traits[t], row.shown[t]) << "trait " << t + 1;
            EXPECT_EQ(leader_has_trait(row.leader, t), row.code_at[t] != 0) << "trait " << t + 1;
        }
    }
}

struct leader_edit {
    std::size_t leader;
    trait_field leader_rec::*field;
    std::string_view text;
    byte_changes expected;
};

TEST(LayoutPin, TraitEditsLandOnTheirWords) {
    const std::vector<leader_edit> edits{
        {0, &leader_rec::trait2, "None", {{25, 0x00}}},
        {4, &leader_rec::trait1, "Friendly", {{197, 0xFF}, {198, 0xFF}}},
        {4, &leader_rec::trait2, "Expansionist", {{199, 0x01}, {200, 0x00}}},
        {9, &leader_rec::trait2, "Perfectionist", {{404, 0xFF}, {405, 0xFF}}},
        {13, &leader_rec::trait1, "Aggressive", {{582, 0x01}, {583, 0x00}}},
        {13, &leader_rec::trait3, "Militaristic", {{586, 0xFF}, {587, 0xFF}}},
        // Leader 3 has no word for its first trait: nothing to write.
        {3, &leader_rec::trait1, "Aggressive", {}},
    };
    for (const leader_edit& edit : edits) {
        SCOPED_TRACE("leader " + std::to_string(edit.leader) + " to " + std::string(edit.text));
        rules_model model = model_with_leader_rows();
        const leader_block_t before = model.leader_block;
        set_text(model.leader_table[edit.leader].*edit.field, edit.text);
        encode_leaders(model);
        EXPECT_EQ(changes(before, model.leader_block), edit.expected);
    }
}

// --- A saved game's unit types ---------------------------------------------------

// Here every record is 34 bytes, record 17 included, and its name is whole.
TEST(LayoutPin, SavedGameUnitRecordsDecodeAndEncode) {
    save_unit_block_t block{};
    put_text(block, 578, "Marshlander");
    put_text(block, 918, "Tidewright");
    for (std::size_t v = 0; v < 11; ++v) {
        put(block, 590 + 2 * v, {std::uint8_t(v + 1), unit_high(v)});
        put(block, 930 + 2 * v, {std::uint8_t(v + 21), unit_high(v)});
    }
    rules_model model;
    decode_saved_units(block, model, model.unit_table);
    const unit_rec& u17 = model.unit_table[17];
    const unit_rec& u27 = model.unit_table[27];
    EXPECT_EQ(text_of(u17.name), "Marshlander");
    EXPECT_EQ(text_of(u27.name), "Tidewright");
    const std::array<std::int16_t, 11> got17{u17.rpl,   u17.typ,  u17.mov,  u17.mx,
                                             u17.atk,   u17.def,  u17.cost, u17.vis,
                                             u17.carry, u17.spcl, u17.tech};
    const std::array<std::int16_t, 11> got27{u27.rpl,   u27.typ,  u27.mov,  u27.mx,
                                             u27.atk,   u27.def,  u27.cost, u27.vis,
                                             u27.carry, u27.spcl, u27.tech};
    for (std::size_t v = 0; v < 11; ++v) {
        EXPECT_EQ(got17[v], static_cast<std::int16_t>(v + 1)) << "unit 17 value " << v;
        EXPECT_EQ(got27[v], static_cast<std::int16_t>(v + 21)) << "unit 27 value " << v;
    }

    const save_unit_block_t before = block;
    model.unit_table[17].atk = 9;
    model.unit_table[27].tech = 67;  // the last record's high byte is written here
    encode_saved_units(model.unit_table, block);
    EXPECT_EQ(changes(before, block), (byte_changes{{598, 9}, {950, 0x43}, {951, 0xFF}}));
}

}  // namespace
}  // namespace zor
