// Decoders: the layout rules of each block, the edges that matter, and what
// they do with blocks that do not have the game's layout.

#include "rules/decode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec_support.h"
#include "rules/encode.h"
#include "rules/name_scan.h"

namespace zor {
namespace {

using testing::decoded_model;
using testing::generate;
using testing::put_bytes;

// The default count is higher than the number of names in the cases, so the scan stops at the end
// of the bytes and a name too many would show up in the result.
std::vector<std::string> names_in(std::string_view bytes, bool punctuation,
                                  std::size_t count = 10) {
    // The scan reads unsigned bytes, so the text is copied; offsets are the same in both, which
    // lets the names be cut from the original view below.
    std::vector<std::uint8_t> block(bytes.begin(), bytes.end());
    auto found = scan_names(block, {.name_count = count, .punctuation = punctuation});
    std::vector<std::string> names;
    for (const auto& n : found.names) names.emplace_back(bytes.substr(n.start, n.length));
    return names;
}

TEST(NameScan, WhereNamesBeginAndEnd) {
    // The bytes are a string_view because one case holds a NUL and must give its length, 5, to
    // keep what follows it.
    struct scan_case {
        const char* what;
        std::string_view bytes;
        bool punctuation;
        std::vector<std::string> names;
    };
    // A name begins at a capital letter, and the byte that ends it is used up. In "Ab'Cd" the
    // apostrophe ends "Ab" and the C right after it begins the next; in "Ab'cd Ef" the c can't
    // begin one, so the scan goes on to the E. Literals are split after \x01 and \xC1 because the
    // letters behind them, such as A, would be read as further hex digits.
    const std::vector<scan_case> cases{
        {"advance name stops at apostrophe, consumed", "Ab'Cd", false, {"Ab", "Cd"}},
        {"advance name stops at period, consumed", "Ab.Cd", false, {"Ab", "Cd"}},
        {"lower case after the end byte is a gap", "Ab'cd Ef", false, {"Ab", "Ef"}},
        {"improvement name keeps apostrophe",
         "Warden's Keep\x01"
         "Ab",
         true,
         {"Warden's Keep", "Ab"}},
        {"improvement name keeps period",
         "St. Ember\x01"
         "Ab",
         true,
         {"St. Ember", "Ab"}},
        {"digit ends an advance name", "Ab1Cd", false, {"Ab", "Cd"}},
        {"digit ends an improvement name", "Ab9Cd", true, {"Ab", "Cd"}},
        {"one byte between two names is the first one's end byte",
         std::string_view("Ab\0Cd", 5),
         true,
         {"Ab", "Cd"}},
        {"bytes of 128 and above end a name",
         "Ab\xC1"
         "Cd",
         true,
         {"Ab", "Cd"}},
        {"gap bytes before the first name are skipped", "\x01\x02xyz Ab", true, {"Ab"}},
        {"a name cut off by the end of the block",
         "\x01"
         "Abc",
         true,
         {"Abc"}},
    };
    for (const auto& c : cases) EXPECT_EQ(names_in(c.bytes, c.punctuation), c.names) << c.what;
}

// The names lie at bytes 2-3 and 7-8. A gap begins with the byte that ended the name before it,
// except the first, which begins with the block.
TEST(NameScan, GapsRunFromEachEndByteToTheNextName) {
    std::string_view bytes(
        "\x05\x06"
        "Ab\x01\x02\x03"
        "Cd\x04\x07\x08\x09\x0A",
        14);
    std::vector<std::uint8_t> block(bytes.begin(), bytes.end());
    // The tail counts the bytes after the last name's end byte, as no next name is there to close
    // that gap. With 2, bytes 12 and 13 belong to no gap.
    auto found = scan_names(block, {.name_count = 2, .punctuation = true, .tail = 2});
    ASSERT_EQ(found.names.size(), 2u);
    // Always one more than the names: gap 0 stands before the first name, and gap n + 1 follows
    // name n.
    ASSERT_EQ(found.gaps.size(), 3u);
    EXPECT_EQ(found.gaps[0].start, 0u);
    EXPECT_EQ(found.gaps[0].length, 2u);
    EXPECT_EQ(found.gaps[1].start, 4u);  // the end byte of "Ab" and the two after it
    EXPECT_EQ(found.gaps[1].length, 3u);
    EXPECT_EQ(found.gaps[2].start, 9u);  // the end byte of "Cd" and the tail of 2
    EXPECT_EQ(found.gaps[2].length, 3u);
}

TEST(NameScan, NoNameBeginsAmongAnImprovementsValues) {
    // A value of 70 ('F') at an improvement's cost position stays a value.
    auto g = generate(3);
    rules_model model = decoded_model(g);
    // The layout gives offsets into the block, here that of improvement 0's cost.
    std::size_t cost = g.layout.impr_values[0][0];
    model.impr_block.at(cost) = 'F';
    auto found = scan_impr_block(model.impr_block);
    ASSERT_EQ(found.names.size(), impr_count);
    // If the 'F' had been taken for a name, name 1 would start at the cost's offset and the later
    // names would move down by one.
    EXPECT_EQ(found.names[1].start, g.layout.impr_names[1].start);
}

TEST(DecodeTechNames, AdvanceNamesEndAtApostropheAndPeriodAndMissingOnesAreEmpty) {
    rules_model model;
    // The scan skips the three bytes in front. The apostrophe ends "Rune Lore", the "s " behind it
    // is passed over as a gap, and the period ends "Edge" with "Salt Trade" following at once.
    put_bytes(model.tech_block, 3, "Rune Lore's Edge.Salt Trade");
    // Old text in a field the block has no name for, so that the empty result below proves that
    // decoding clears it.
    model.tech_names[5][0] = 'X';
    decode_tech_names(model);
    EXPECT_EQ(text_of(model.tech_names[0]), "Rune Lore");
    EXPECT_EQ(text_of(model.tech_names[1]), "Edge");
    EXPECT_EQ(text_of(model.tech_names[2]), "Salt Trade");
    EXPECT_EQ(text_of(model.tech_names[5]), "");
}

TEST(DecodeTechNames, NameLongerThanItsFieldIsCutAndTheScanGoesOnAfterIt) {
    rules_model model;
    // The field holds 20 characters and this name has 26. The scan must follow the name to its end
    // byte, \x01, and not stop where the text is cut.
    put_bytes(model.tech_block, 0, "Abcdefghijklmnopqrstuvwxyz\x01Next");
    decode_tech_names(model);
    EXPECT_EQ(text_of(model.tech_names[0]), "Abcdefghijklmnopqrst");
    EXPECT_EQ(text_of(model.tech_names[1]), "Next");
}

// Codes 0 to 66 index the tech names and 67 is the first that must not, so both sides of the edge
// are tried, and the largest byte as well.
TEST(DecodeUnits, TechNamesAtTheNoneBoundary) {
    auto g = generate(1);
    rules_model model = decoded_model(g);
    struct tech_case {
        std::uint8_t tech;
        std::string name;
    };
    for (const auto& c : std::vector<tech_case>{{0, g.rules.tech_names[0]},
                                                {66, g.rules.tech_names[66]},
                                                {67, "None"},
                                                {255, "None"}}) {
        model.unit_block.at(g.layout.unit_values[2][unit_tech_value]) = c.tech;
        decode_units(model);
        // The code itself is kept even when its name is "None": 67 and 255 stay different in the
        // table, so the name alone doesn't tell them apart.
        EXPECT_EQ(model.unit_table[2].tech, c.tech);
        EXPECT_EQ(text_of(model.unit_table[2].tech_name), c.name) << int(c.tech);
    }
}

// The one lookup behind every tech field the decoders fill and the dump's
// unit lines: negative values, too, are "None".
TEST(TechText, NamesBelow67AndNoneOtherwise) {
    auto g = generate(1);
    rules_model model = decoded_model(g);
    EXPECT_EQ(tech_text(model, 0), g.rules.tech_names[0]);
    EXPECT_EQ(tech_text(model, 66), g.rules.tech_names[66]);
    // The parameter is wider than a byte, so values no block byte can hold, -1 and 300, need the
    // same answer.
    const std::int16_t none_values[] = {67, 255, -1, 300};
    for (std::int16_t tech : none_values) EXPECT_EQ(tech_text(model, tech), "None") << tech;
}

// Other records have 12 name bytes and then their values. Record 17 has 11, so its first value
// sits at offset 11, and the records after it begin one byte before their multiple of
// unit_record_size. "Stormcaller" fills all 11 bytes, yet only "Stor" is shown.
TEST(DecodeUnits, Record17IsOneByteShortAndShowsFourCharacters) {
    rules_model model;
    put_bytes(model.unit_block, unit_record_size * 17, "Stormcaller");
    model.unit_block.at(unit_record_size * 17 + 11) = 42;  // rpl of unit 17
    model.unit_block.at(unit_record_size * 18 - 1) = 'V';  // unit 18 starts one byte early
    put_bytes(model.unit_block, unit_record_size * 18 - 1, "Vale Rider\0\0");
    model.unit_block.at(unit_record_size * 18 - 1 + 12 + 8) = 9;    // atk of unit 18
    // Nine records further on the shift must still be exactly one byte: it happens once, at record
    // 17, and doesn't grow.
    model.unit_block.at(unit_record_size * 27 - 1 + 12 + 20) = 66;  // tech of unit 27
    decode_units(model);
    EXPECT_EQ(text_of(model.unit_table[17].name), "Stor");
    EXPECT_EQ(model.unit_table[17].rpl, 42);
    EXPECT_EQ(text_of(model.unit_table[18].name), "Vale Rider");
    EXPECT_EQ(model.unit_table[18].atk, 9);
    EXPECT_EQ(model.unit_table[27].tech, 66);
}

TEST(DecodeLeaders, TraitCodesGiveTheirTextsAndUnknownCodesError) {
    // The accepted codes are single values and not ranges: 0x02 and 0x80 lie right beside or
    // between them and must give "Error".
    struct code_case {
        std::uint8_t code;
        // Indexes the texts of a trait, so the value 3 must never reach trait_texts; the check for
        // c.row < 3 below sees to that.
        std::size_t row;  // 3: "Error"
    };
    for (const auto& c :
         std::vector<code_case>{{0x01, 0}, {0x00, 1}, {0xFF, 2}, {0x02, 3}, {0x80, 3}}) {
        rules_model model;
        // Leader 13 is used because none of its traits is absent, so one leader covers every trait
        // position.
        for (std::size_t t = 0; t < trait_count; ++t)
            model.leader_block.at(leader_layout[13].trait_code[t]) = c.code;
        decode_leaders(model);
        for (std::size_t t = 0; t < trait_count; ++t) {
            std::string want = c.row < 3 ? std::string(trait_texts[t][c.row]) : "Error";
            EXPECT_EQ(text_of(leader_trait(model.leader_table[13], t)), want)
                << int(c.code) << ' ' << t;
        }
    }
}

TEST(DecodeLeaders, NameEndsAtItsByteCountOrAnEarlierNul) {
    rules_model model;
    // The name takes bytes 33 to 41, and the XYZ at 42 to 44 must not run into it: a name that
    // fills its bytes has no NUL to end it.
    put_bytes(model.leader_block, 33, "GwendolynXYZ");  // leader 1 has 9 name bytes
    // The explicit length carries the NUL and the "moor" behind it into the block, which shows
    // that the text stops at the NUL although name bytes remain.
    put_bytes(model.leader_block, 75, std::string_view("Rav\0nmoor", 9));
    decode_leaders(model);
    EXPECT_EQ(text_of(model.leader_table[1].name), "Gwendolyn");
    EXPECT_EQ(text_of(model.leader_table[2].name), "Rav");
}

TEST(DecodeLeaders, AbsentTraitsAreEmptyFirstAndUntouchedLater) {
    auto g = generate(4);
    rules_model model = decoded_model(g);
    // Pairs of leader and trait, both counted from 0.
    const std::vector<std::pair<std::size_t, std::size_t>> absent{
        {0, 0}, {3, 0}, {3, 1}, {5, 0}, {10, 0}, {11, 0}, {11, 1}, {12, 0}};
    for (auto [l, t] : absent) {
        EXPECT_FALSE(leader_has_trait(l, t));
        EXPECT_EQ(text_of(leader_trait(model.leader_table[l], t)), "");
        // A marker that the decoders below would wipe out if they wrote to these fields again.
        set_text(leader_trait(model.leader_table[l], t), "Kept");
    }
    // Both ways are tried, the leaders' own decoder and then the full decode, since either could
    // touch the fields.
    decode_leaders(model);
    decode_rules(model);
    for (auto [l, t] : absent)
        EXPECT_EQ(text_of(leader_trait(model.leader_table[l], t)), "Kept") << l << ' ' << t;
}

// Record 14 is read from fixed offsets starting at 278, not found by scanning. For each of its gap
// bytes the model must hold both the value and the place it came from, which an encoder needs to
// write it back.
TEST(DecodeTerrain, WellFormedBlockTakesRecord14FromItsFixedBytes) {
    auto g = generate(5);
    rules_model model = decoded_model(g);
    for (std::size_t p = 0; p < terrain_fixed_gap_size; ++p) {
        EXPECT_EQ(model.terrain_gaps[14][p], model.terrain_block[278 + p]);
        EXPECT_EQ(model.terrain_gap_at[14][p], 278 + static_cast<int>(p));
    }
    // Record 15's name begins at 285, so its gap starts right behind the name: with a name of 6
    // letters that would be 291.
    EXPECT_EQ(model.terrain_gap_at[15][0], static_cast<int>(285 + g.rules.terrain[15].name.size()));
}

// Bytes between record 14's fixed bytes and the name of record 15 used to be
// stored over gap entry 14, so that record 14's values were read from them
// and then written over them.
TEST(DecodeTerrain, BytesBeforeRecord15DoNotReplaceRecord14) {
    auto g = generate(6);
    rules_model model;
    // Only loads the bytes; decoding has to wait until the block has been changed below.
    testing::load_region(model, g.region);
    // Shift the scanned part right by three bytes that belong to no record.
    std::copy_backward(model.terrain_block.begin() + 285, model.terrain_block.end() - 3,
                       model.terrain_block.end());
    // These are the lower case letters a, b and c, which can't begin a name, so the scan passes
    // over them and finds record 15 at 288.
    put_bytes(model.terrain_block, 285, "\x61\x62\x63");
    decode_rules(model);
    // Listed in the order of the generated values, mov first, so that the loop can compare them by
    // index.
    const std::array<std::int16_t, 5> got{
        model.terrain_table[14].mov, model.terrain_table[14].def, model.terrain_table[14].food,
        model.terrain_table[14].prod, model.terrain_table[14].trade};
    for (std::size_t v = 0; v < got.size(); ++v) EXPECT_EQ(got[v], g.rules.terrain[14].values[v]);
    EXPECT_EQ(text_of(model.terrain_table[15].name), g.rules.terrain[15].name);
    // A record further on shows that the offsets after the extra bytes have moved by three as
    // well.
    EXPECT_EQ(model.terrain_table[16].mov, g.rules.terrain[16].values[0]);

    // Copied before the encode, so the comparison at the end covers the entire block: changing one
    // value may alter byte 278 and no other.
    auto before = model.terrain_block;
    model.terrain_table[14].mov = 9;
    encode_terrain(model);
    EXPECT_EQ(model.terrain_block[285], 0x61);
    EXPECT_EQ(model.terrain_block[286], 0x62);
    EXPECT_EQ(model.terrain_block[287], 0x63);
    EXPECT_EQ(model.terrain_block[278], 9);
    before[278] = 9;
    EXPECT_EQ(model.terrain_block, before);
}

TEST(DecodeRules, DecodingTwiceGivesTheSameTables) {
    auto g = generate(7, true);
    rules_model once = decoded_model(g);
    // The copy already holds decoded tables, so the second decode runs over old contents and would
    // show anything that piles up or isn't reset.
    rules_model twice = once;
    decode_rules(twice);
    testing::expect_tables_match(once, g.rules);
    testing::expect_tables_match(twice, g.rules);
    // The gaps are compared too, because the encoders and the per-table decoders depend on the
    // recorded offsets, and wrong ones needn't show in the tables.
    EXPECT_EQ(once.impr_gaps, twice.impr_gaps);
    EXPECT_EQ(once.terrain_gaps, twice.terrain_gaps);
    EXPECT_EQ(once.impr_gap_at, twice.impr_gap_at);
    EXPECT_EQ(once.terrain_gap_at, twice.terrain_gap_at);
}

TEST(DecodeRules, ASecondFullDecodeRebuildsTheTechChoicesFromNewNames) {
    rules_model model = decoded_model(generate(1));
    // The \x01 ends the new name, whatever is left of the old one behind it.
    put_bytes(model.tech_block, 0, "Zz Top\x01");
    decode_rules(model);
    // A decode that added to the old list in place of rebuilding it would fail here. The one entry
    // beyond the techs is "None", which comes last, so its index equals tech_count.
    ASSERT_EQ(model.tech_choices.size(), tech_count + 1);
    EXPECT_EQ(model.tech_choices[0], "Zz Top");
    EXPECT_EQ(model.tech_choices[tech_count], "None");
}

// The per-table decoders read through the offsets of the last full decode,
// so a capital-letter value that an encoder wrote reads back as a value.
TEST(DecodeImprovements, ReadsThroughRecordedOffsetsNotANewScan) {
    auto g = generate(8);
    rules_model model = decoded_model(g);
    // 'Q' is 81 as a number and 'B', written to the tech's position, is 66, the last code that has
    // a name.
    model.impr_block.at(g.layout.impr_values[10][0]) = 'Q';
    model.impr_block.at(g.layout.impr_values[10][2]) = 'B';
    decode_improvements(model);
    EXPECT_EQ(model.impr_table[10].cost, 'Q');
    EXPECT_EQ(model.impr_table[10].tech, 66);
    EXPECT_EQ(text_of(model.impr_table[10].tech_name), g.rules.tech_names[66]);
    // The neighbour must stay in place: a name wrongly begun at the 'Q' or 'B' would push the
    // later improvements along.
    EXPECT_EQ(text_of(model.impr_table[11].name), g.rules.improvements[11].name);
    EXPECT_EQ(model.impr_table[11].cost, g.rules.improvements[11].cost);
}

TEST(DecodeRules, BlockOfZerosGivesEmptyNamesAndZeroValues) {
    // Starts from a filled model, so empty names and zeros at the end mean that the old contents
    // were cleared, not that they were never set.
    rules_model model = decoded_model(generate(2));
    model.impr_block.fill(0);
    model.terrain_block.fill(0);
    model.tech_block.fill(0);
    decode_rules(model);
    EXPECT_EQ(text_of(model.tech_names[0]), "");
    for (const auto& impr : model.impr_table) {
        EXPECT_EQ(text_of(impr.name), "");
        EXPECT_EQ(impr.cost, 0);
    }
    EXPECT_EQ(text_of(model.terrain_table[20].name), "");
    EXPECT_EQ(model.terrain_table[20].mov, 0);
    // Gap 0 holds the first 13 bytes; nothing else has a place in the block.
    EXPECT_EQ(model.impr_gap_at[0][12], 12);
    // -1 marks a gap position with no byte in the block. With no name found there is no gap after
    // one, so entry 1 has no offsets at all.
    EXPECT_EQ(model.impr_gap_at[1][0], -1);
    EXPECT_EQ(model.terrain_gap_at[15][0], -1);
}

TEST(DecodeImprovements, OverlongNameIsCutAndOverlongGapKeepsWhatFits) {
    rules_model model;
    // A 30-letter name, then a 20-byte gap with the cost at position 7, then
    // a second name.
    std::string name(30, 'x');
    // The capital makes this the start of a name; a run of x alone would be skipped.
    name[0] = 'L';
    put_bytes(model.impr_block, 0, name);
    std::string gap(20, '\x01');
    // Positions in a gap count from the name's end byte, so the cost lies at byte 37 of the block.
    gap[7] = 33;
    put_bytes(model.impr_block, 30, gap);
    put_bytes(model.impr_block, 50, "Second\x02");
    decode_rules(model);
    // The field takes 25 characters, but the gap still starts after all 30, or the cost would be
    // read from the wrong byte.
    EXPECT_EQ(text_of(model.impr_table[0].name), name.substr(0, 25));
    EXPECT_EQ(model.impr_table[0].cost, 33);
    EXPECT_EQ(text_of(model.impr_table[1].name), "Second");
    // An entry has 13 positions, so this gap's run from byte 30 to 42.
    EXPECT_EQ(model.impr_gap_at[1][12], 42);  // the entry's last position; bytes 43..49 have none
    model.impr_block.at(45) = 0x77;
    encode_improvements(model);
    // The encoder writes only to recorded offsets, so a byte that didn't fit into the entry keeps
    // its value.
    EXPECT_EQ(model.impr_block.at(45), 0x77);
}

}  // namespace
}  // namespace zor
