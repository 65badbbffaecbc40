// Rules text files in memory: EXPORT's text read back by IMPORT's reader,
// partial files, and the differences DIFF prints.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture/fixture.h"
#include "game_bytes.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "rules/rules_differences.h"
#include "rules/rules_region.h"
#include "rules/rules_text_read.h"
#include "rules/rules_text_write.h"
#include "said.h"

namespace zor {
namespace {

rules_model generated_model(std::uint32_t seed, bool edge_values,
                            bool out_of_range_values = false) {
    fixture::fixture_options options;
    options.seed = seed;
    options.edge_values = edge_values;
    options.out_of_range_values = out_of_range_values;
    const auto region = fixture::build_rules_region(fixture::make_fixture_rules(options), seed);
    rules_model model;
    split_blocks(model, region);
    decode_rules(model);
    return model;
}

std::vector<std::string> difference_lines(const rules_model& was, const rules_model& now) {
    std::vector<std::string> lines;
    for (const rules_difference& d : list_rules_differences(was, now))
        lines.push_back(difference_line(d));
    return lines;
}

// Reads text onto a copy of model and encodes it, as IMPORT does.
rules_model imported(const rules_model& model, const std::string& text,
                     std::vector<std::string>& errors) {
    rules_model copy = model;
    errors = testing::error_lines(read_rules_text(text, copy), "MOD.TOML");
    encode_all_tables(copy);
    return copy;
}

TEST(RulesText, ReadingItsOwnExportChangesNoByte) {
    // The edge rules hold techs 66, 67 and 255, unknown trait codes
    // ("Error") and punctuated names; the out-of-range rules hold numbers
    // above what their editor fields take (maint 255, food 180, ...).
    for (const bool edge : {false, true}) {
        for (const bool out_of_range : {false, true}) {
            for (std::uint32_t seed = 1; seed <= 16; ++seed) {
                rules_model model = generated_model(seed, edge, out_of_range);
                // Names with bytes above 127, which the file holds as \u escapes.
                set_text(model.unit_table[3].name, "R\xE9gent");
                set_text(model.terrain_table[2].name, "Fj\xF6rd \x80");
                std::vector<std::string> errors;
                const rules_model copy = imported(model, format_rules_text(model), errors);
                const std::string which = "seed " + std::to_string(seed) + " edge " +
                                          std::to_string(edge) + " out of range " +
                                          std::to_string(out_of_range);
                EXPECT_EQ(errors, std::vector<std::string>{}) << which;
                EXPECT_EQ(testing::bytes_of(copy), testing::bytes_of(model)) << which;
            }
        }
    }
}

TEST(RulesText, AStoredValueOutsideItsFieldIsCheckedOnlyWhenChanged) {
    const rules_model model = generated_model(3, false, true);
    const std::string name(text_of(model.impr_table[0].name));
    const std::int16_t stored = model.impr_table[0].maint;
    ASSERT_GT(stored, 99);
    auto text_with = [&](int maint) {
        return "format = 1\nimprovements = [ { name = \"" + name +
               "\", maint = " + std::to_string(maint) + " } ]\n";
    };
    struct case_row {
        int maint;
        std::vector<std::string> errors;
        std::int16_t result;
    };
    const std::vector<case_row> cases{
        {stored, {}, stored},
        {stored - 1,
         {"MOD.TOML:2: improvements \"" + name + "\": maint " + std::to_string(stored - 1) +
          " is above 99"},
         stored},
        {7, {}, 7},
    };
    for (const case_row& c : cases) {
        std::vector<std::string> errors;
        const rules_model changed = imported(model, text_with(c.maint), errors);
        EXPECT_EQ(errors, c.errors) << c.maint;
        if (errors.empty()) {
            EXPECT_EQ(changed.impr_table[0].maint, c.result) << c.maint;
        }
    }
}

TEST(RulesText, AByteOrderMarkBeforeTheTextIsSkipped) {
    const rules_model model = generated_model(1, false);
    std::vector<std::string> errors;
    const rules_model changed =
        imported(model,
                 "\xEF\xBB\xBF"
                 "format = 1\nunits = [ { name = \"Clanfolk\", atk = 14 } ]\n",
                 errors);
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(difference_lines(model, changed),
              std::vector<std::string>{"units 0 \"Clanfolk\": atk 12 -> 14"});
    // Only at the very start: further on it is a character beyond ASCII.
    rules_model copy = model;
    EXPECT_EQ(read_rules_text("format = 1\n\xEF\xBB\xBF", copy).size(), 1U);
}

TEST(RulesText, PartialFileChangesExactlyTheNamedValuesAndReadsBack) {
    const rules_model model = generated_model(1, false);
    // Values 65..90 are capital letters, which the scanned blocks' names
    // are found by; they must land in the right bytes all the same.
    const std::string text =
        "format = 1\n"
        "units = [ { name = \"Clanfolk\", atk = 14, tech = \"riverlore\" } ]\n"
        "terrain = [ { name = \"Meadow\", food = 65, trade = 90 },\n"
        "            { name = \"Desert\", mov = 1 } ]\n"
        "leaders = [ { name = \"Aldric\", trait2 = \"perfect\" } ]\n"
        "[[improvements]]\n"
        "name = \"Grain Vault\"\n"
        "cost = 90\n";
    std::vector<std::string> errors;
    const rules_model changed = imported(model, text, errors);
    EXPECT_EQ(errors, std::vector<std::string>{});
    const std::vector<std::string> expected{
        "units 0 \"Clanfolk\": atk 12 -> 14",
        "units 0 \"Clanfolk\": tech \"Sky Anchors\" -> \"Riverlore\"",
        "improvements 1 \"Grain Vault\": cost 38 -> 90",
        "terrain 1 \"Meadow\": food 3 -> 65",
        "terrain 1 \"Meadow\": trade 2 -> 90",
        "leaders 0 \"Aldric\": trait2 \"Expansionist\" -> \"Perfectionist\"",
    };
    EXPECT_EQ(difference_lines(model, changed), expected);

    // A fresh decode of the encoded blocks finds the same values.
    rules_model fresh;
    split_blocks(fresh, testing::bytes_of(changed));
    decode_rules(fresh);
    EXPECT_EQ(difference_lines(model, fresh), expected);
}

TEST(RulesText, ANameTheTableHoldsTwiceNeedsItsIndex) {
    rules_model model = generated_model(1, false);
    model.unit_table[5].name = model.unit_table[4].name;
    const std::string twice(text_of(model.unit_table[4].name));

    const std::string exported = format_rules_text(model);
    EXPECT_NE(exported.find("index = 4,"), std::string::npos);
    EXPECT_NE(exported.find("index = 5,"), std::string::npos);
    EXPECT_EQ(exported.find("index = 3,"), std::string::npos);
    std::vector<std::string> errors;
    EXPECT_EQ(testing::bytes_of(imported(model, exported, errors)), testing::bytes_of(model));
    EXPECT_EQ(errors, std::vector<std::string>{});

    const rules_model changed = imported(
        model, "format = 1\nunits = [ { name = \"" + twice + "\", index = 5, atk = 99 } ]\n",
        errors);
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_EQ(changed.unit_table[5].atk, 99);
    EXPECT_EQ(changed.unit_table[4].atk, model.unit_table[4].atk);

    imported(model, "format = 1\nunits = [ { name = \"" + twice + "\", atk = 99 } ]\n", errors);
    EXPECT_EQ(errors, std::vector<std::string>{"MOD.TOML:2: units \"" + twice +
                                               "\": 2 units have that name; give its index too"});
}

// A record is found by its name as the game spells it, else by the same
// letters in another case when only one record has them; a name that is
// none gets the nearest ones.
TEST(RulesText, ANameInAnotherCaseFindsItsOnlyRecordAndAMisspeltOneTheNearest) {
    rules_model model = generated_model(1, false);
    set_text(model.unit_table[2].name, "Thorn Wall");
    set_text(model.unit_table[3].name, "Thorn Hall");
    set_text(model.unit_table[4].name, "THORN HALL");
    set_text(model.unit_table[5].name, "Horn Wall");
    const struct {
        std::string name;
        std::size_t changed;  // the unit whose atk becomes 99, or none
        std::string error;
    } cases[] = {
        {"thorn wall", 2, ""},
        // The game's own spelling wins over the same letters in another case.
        {"THORN HALL", 4, ""},
        {"Thorn Hall", 3, ""},
        {"thorn hall", unit_count, "2 units have that name; give its index too"},
        {"Thorn Wal", unit_count,
         "no unit of that name; did you mean \"Thorn Wall\", \"Thorn Hall\" or \"Horn Wall\"?"},
        {"Zebra Lancer", unit_count, "no unit of that name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        const rules_model changed = imported(
            model, "format = 1\nunits = [ { name = \"" + c.name + "\", atk = 99 } ]\n", errors);
        if (c.error.empty()) {
            EXPECT_EQ(errors, std::vector<std::string>{});
        } else {
            EXPECT_EQ(errors,
                      std::vector<std::string>{"MOD.TOML:2: units \"" + c.name + "\": " + c.error});
        }
        for (std::size_t k = 0; k < unit_count; ++k)
            EXPECT_EQ(changed.unit_table[k].atk == 99,
                      k == c.changed && model.unit_table[k].atk != 99)
                << k;
    }
}

TEST(RulesText, DifferencesListAdvanceNamesFirstThenTablesInOrder) {
    const rules_model model = generated_model(1, false);
    rules_model other = model;
    set_text(other.tech_names[2], "Sun Calendar");
    other.terrain_table[0].mov = 9;
    EXPECT_EQ(difference_lines(model, other),
              (std::vector<std::string>{
                  "advances 2: \"Moon Calendar\" -> \"Sun Calendar\"",
                  // Tech words follow the names they stand for.
                  "improvements 15 \"Silver Mint\": tech \"Moon Calendar\" -> \"Sun Calendar\"",
                  "terrain 0 \"Desert\": mov 1 -> 9"}));
}

// Values are counted one by one, records once each: a unit and a terrain
// of one number are two records, and a renamed advance is one of its own
// beside the improvement whose tech word changes with it.
TEST(RulesText, ChangesAreCountedByValueAndByRecord) {
    const rules_model model = generated_model(1, false);
    const struct {
        const char* what;
        void (*change)(rules_model&);
        std::size_t values;
        std::size_t records;
    } cases[] = {
        {"nothing", [](rules_model&) {}, 0, 0},
        {"one value", [](rules_model& m) { m.unit_table[3].atk = 99; }, 1, 1},
        {"two values of one unit",
         [](rules_model& m) {
             m.unit_table[3].atk = 99;
             m.unit_table[3].def = 98;
         },
         2, 1},
        {"a unit and a terrain of one number",
         [](rules_model& m) {
             m.unit_table[3].atk = 99;
             m.terrain_table[3].mov = 9;
         },
         2, 2},
        {"an advance renamed",
         [](rules_model& m) {
             set_text(m.tech_names[2], "Sun Calendar");
             m.terrain_table[0].mov = 9;
         },
         3, 3},
    };
    for (const auto& c : cases) {
        rules_model changed = model;
        c.change(changed);
        const changes_count count = count_changes(list_rules_differences(model, changed));
        EXPECT_EQ(count.values, c.values) << c.what;
        EXPECT_EQ(count.records, c.records) << c.what;
    }
}

// The first side is the one of each line's first value; a side named by a
// file cannot reach the terminal with its control characters.
TEST(RulesText, DifferenceHeadersNameTheSidesInTheLinesOrder) {
    const struct {
        const char* was;
        const char* now;
        const char* headers;
    } cases[] = {
        {"ZOR.EXE (now)", "MOD.TOML", "--- ZOR.EXE (now)\n+++ MOD.TOML\n"},
        {"ZORIL0.SVE", "ZOR.EXE (now)", "--- ZORIL0.SVE\n+++ ZOR.EXE (now)\n"},
        {"M\x1b[2J\nD.TOML",
         "\x9b"
         "1m",
         "--- M\\x1b[2J\\x0aD.TOML\n+++ \\x9b1m\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(difference_headers(c.was, c.now), c.headers) << c.headers;
}

}  // namespace
}  // namespace zor
