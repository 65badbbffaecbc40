// A changes text (EXPORT --changes) in memory: what it holds, that IMPORT's
// reader takes it back to the same rules, and the values the game changed
// too since it was made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture/fixture.h"
#include "fixture_model.h"
#include "game_bytes.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "rules/rules_differences.h"
#include "rules/rules_region.h"
#include "rules/rules_text_conflicts.h"
#include "rules/rules_text_read.h"
#include "rules/rules_text_write.h"
#include "said.h"

namespace zor {
namespace {

using testing::fixture_model;

const std::string text_head = "format = 1\n";

// The text's values read onto a copy of model and encoded, as IMPORT does;
// what it gave is kept in `given`.
rules_model read_onto(const rules_model& model, const std::string& text,
                      std::vector<std::string>& errors, text_given_values& given) {
    // The caller's model stays as it was, so it can still serve as the base to compare with.
    rules_model copy = model;
    errors = testing::error_lines(read_rules_text(text, copy, given.values), given.file);
    // Reading changes the decoded fields; encoding carries them into the raw blocks. Without it a
    // comparison of bytes would miss the values just read.
    encode_all_tables(copy);
    return copy;
}

// Gives the rules that result from an edit written as a text. A bad edit is reported here together
// with its text, so that a typing error in a case is not mistaken for a fault in what the case
// tests. The model is returned even then.
rules_model edited(const rules_model& model, const std::string& text) {
    std::vector<std::string> errors;
    text_given_values given{"EDIT.TOML", {}};
    rules_model now = read_onto(model, text, errors, given);
    EXPECT_EQ(errors, std::vector<std::string>{}) << text;
    return now;
}

// Counts the records of a changes text by their line starts, as each record stands on a line of
// its own, indented by two spaces. The brace of a was = { ... } comes in the middle of a line and
// is not counted.
std::size_t record_lines(const std::string& text) {
    std::size_t lines = 0;
    for (std::size_t at = text.find("\n  { "); at != std::string::npos;
         at = text.find("\n  { ", at + 1))
        ++lines;
    return lines;
}

struct edit_case {
    const char* what;
    std::string edit;          // made on the base to give the rules exported
    // Records, not values: Thornguard with both atk and def changed counts once, so the first case
    // has 2 records for 3 values.
    std::size_t records;       // the records the changes text holds
    // The name alone then no longer tells which unit is meant, and the changes text must still
    // lead back to the right one.
    bool shared_name = false;  // units 4 and 5 share a name
};

TEST(RulesChanges, AChangesTextReadOntoItsBaseGivesTheRulesItWasMadeFrom) {
    // The last case sets a cost of 22 that the base must already hold, as it expects no record at
    // all.
    const edit_case cases[] = {
        {"numbers in two tables",
         text_head + "units = [ { name = \"Thornguard\", atk = 6, def = 3 } ]\n" +
             "terrain = [ { name = \"Meadow\", food = 4 } ]\n",
         2},
        {"an advance and a trait",
         text_head + "units = [ { name = \"Clanfolk\", tech = \"riverlore\" } ]\n" +
             "leaders = [ { name = \"Aldric\", trait2 = \"perfect\" } ]\n",
         2},
        {"a record whose name the table holds twice",
         text_head + "units = [ { index = 5, atk = 99 } ]\n", 1, true},
        {"a value and back again: no change",
         text_head + "improvements = [ { name = \"Elder Hall\", cost = 22 } ]\n", 0},
    };
    for (const edit_case& c : cases) {
        rules_model base = fixture_model();
        std::string edit = c.edit;
        if (c.shared_name) {
            // Done on the base before the edit is read, so base and edited rules both hold the
            // name twice.
            base.unit_table[5].name = base.unit_table[4].name;
            // The name is put in front of index, giving { name = "...", index = 5, atk = 99 }. It
            // is taken from the model, so the case does not depend on what the fixture calls unit
            // 4.
            edit.insert(edit.find("index"),
                        "name = \"" + std::string(text_of(base.unit_table[4].name)) + "\", ");
        }
        const rules_model now = edited(base, edit);
        const std::string text = format_changes_text(base, now, "ZOR.BAK");
        EXPECT_EQ(record_lines(text), c.records) << c.what << "\n" << text;
        // The second case changes which advance a unit needs, not an advance itself, so no table
        // of advances may appear. The whole text is searched, so its head must not use the word
        // either.
        EXPECT_EQ(text.find("advances"), std::string::npos) << c.what;

        std::vector<std::string> errors;
        text_given_values given{"MOD.TOML", {}};
        // The round trip: the text read onto the base must give the edited rules byte for byte.
        // This call also fills errors and given, which the checks below use.
        EXPECT_EQ(testing::bytes_of(read_onto(base, text, errors, given)), testing::bytes_of(now))
            << c.what << "\n"
            << text;
        EXPECT_EQ(errors, std::vector<std::string>{}) << c.what;
        // One value is given for each difference. The name, index and was of a record do not count
        // as values, though the text carries them.
        EXPECT_EQ(given.values.size(), list_rules_differences(base, now).size()) << c.what;
        for (const given_value& v : given.values) EXPECT_TRUE(v.was) << c.what << " " << v.key;
        // The base holds every was, and the game it made every new value.
        EXPECT_EQ(testing::conflict_lines(list_was_conflicts(base, "ZOR.EXE", {given})),
                  std::vector<std::string>{})
            << c.what;
        EXPECT_EQ(testing::conflict_lines(list_was_conflicts(now, "ZOR.EXE", {given})),
                  std::vector<std::string>{})
            << c.what;
    }
}

TEST(RulesChanges, EachChangedRecordIsOneLineWithItsValuesAndWhatTheyReplace) {
    const rules_model base = fixture_model();
    // The trait is given in short and in lower case, while the changes text must write its full
    // name, "Perfectionist".
    const rules_model now =
        edited(base, text_head + "units = [ { name = \"Thornguard\", atk = 6, def = 3 } ]\n" +
                         "leaders = [ { name = \"Aldric\", trait2 = \"perfect\" } ]\n");
    const std::string text =
        format_changes_text(base, now, "version 1 (as zoredit first found it)");
    // The third argument of format_changes_text goes word for word into the head of the text,
    // followed by a comma.
    EXPECT_NE(text.find("# differ from version 1 (as zoredit first found it),\n"),
              std::string::npos)
        << text;
    // One long piece is searched for, rather than single values, because it also fixes the blank
    // lines, the order of the tables, the trailing commas and was as the last key of its record.
    EXPECT_NE(text.find("\nformat = 1\n\nunits = [\n"
                        "  { name = \"Thornguard\", atk = 6, def = 3, was = { atk = 0, def = 1 } "
                        "},\n]\n\nleaders = [\n"
                        "  { name = \"Aldric\", trait2 = \"Perfectionist\", was = { trait2 = "
                        "\"Expansionist\" } },\n]\n"),
              std::string::npos)
        << text;
    // A table without a change gets no heading, not even an empty list.
    EXPECT_EQ(text.find("terrain = ["), std::string::npos) << text;
}

TEST(RulesChanges, NoChangeIsAFileWithoutValuesThatChangesNothing) {
    const rules_model base = fixture_model();
    const std::string text = format_changes_text(base, base, "ZOR.BAK");
    // The format line is written even when nothing differs, so the text is still one that the
    // reader accepts, as the next checks show.
    EXPECT_NE(text.find("\nformat = 1\n\n# No value differs.\n"), std::string::npos) << text;
    EXPECT_EQ(record_lines(text), 0U);
    std::vector<std::string> errors;
    text_given_values given{"MOD.TOML", {}};
    EXPECT_EQ(testing::bytes_of(read_onto(base, text, errors, given)), testing::bytes_of(base));
    EXPECT_EQ(errors, std::vector<std::string>{});
    EXPECT_TRUE(given.values.empty());
}

struct was_error_case {
    const char* what;
    // What follows the name inside the record's braces.
    std::string record;
    // The complete list, so a faulty was must give this one message and no others after it.
    std::vector<std::string> errors;
};

TEST(RulesChanges, AWasMustNameTheRecordsKeysWithValuesOfTheirKind) {
    // A was may only speak of keys its own record sets, and in the same kind of value. The name
    // fails the first rule because it picks the record and is not a value being replaced.
    const was_error_case cases[] = {
        {"not a table",
         "atk = 6, was = 0",
         {"MOD.TOML:2: units \"Thornguard\": was must be a table { key = value, ... } of the "
          "values the record replaces"}},
        {"a key the record does not set",
         "atk = 6, was = { def = 1 }",
         {"MOD.TOML:2: units \"Thornguard\": was gives def, a key the record does not set"}},
        {"the record's name",
         "atk = 6, was = { atk = 0, name = \"X\" }",
         {"MOD.TOML:2: units \"Thornguard\": was gives name, a key the record does not set"}},
        {"a text for a number",
         "atk = 6, was = { atk = \"0\" }",
         {"MOD.TOML:2: units \"Thornguard\": was atk \"0\" must be a whole number, as atk is"}},
        {"a number for a text",
         "tech = \"None\", was = { tech = 3 }",
         {"MOD.TOML:2: units \"Thornguard\": was tech 3 must be a text, as tech is"}},
    };
    for (const was_error_case& c : cases) {
        // Reading changes the model, so each case gets a new one.
        rules_model model = fixture_model();
        std::vector<given_value> given;
        EXPECT_EQ(
            testing::error_lines(read_rules_text(text_head + "units = [ { name = \"Thornguard\", " +
                                                     c.record + " } ]\n",
                                                 model, given),
                                 "MOD.TOML"),
            c.errors)
            << c.what;
    }
}

struct game_change_case {
    const char* what;
    // Without the format line, which the loop puts in front; an empty edit leaves the fixture's
    // rules as they are.
    std::string game_edit;  // what the game changed since the texts were made
    // File name and text of each import, in the order they are read.
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::string> conflicts;
};

// With was = 0 and a new value of 6, a game holding 0 has not changed and one holding 6 has the
// value already, so neither conflicts. A game holding 5 was changed on its own, and importing
// would overwrite that. Without a was there is nothing to compare, so even 5 passes.
TEST(RulesChanges, AValueTheGameHoldsAsNeitherItsWasNorTheNewOneIsAConflict) {
    const std::string thornguard_6 =
        "units = [ { name = \"Thornguard\", atk = 6, was = { atk = 0 } } ]\n";
    const game_change_case cases[] = {
        {"the game holds the was", "", {{"A.TOML", text_head + thornguard_6}}, {}},
        {"the game holds the new value already",
         "units = [ { name = \"Thornguard\", atk = 6 } ]\n",
         {{"A.TOML", text_head + thornguard_6}},
         {}},
        {"the game changed another value of the record",
         "units = [ { name = \"Thornguard\", def = 5 } ]\n",
         {{"A.TOML", text_head + thornguard_6}},
         {}},
        {"the game changed the value too",
         "units = [ { name = \"Thornguard\", atk = 5 } ]\n",
         {{"A.TOML", text_head + thornguard_6}},
         {"A.TOML:2: units \"Thornguard\" atk 6 (was 0) conflicts with ZOR.EXE: atk 5"}},
        {"a value without a was is taken as it is",
         "units = [ { name = \"Thornguard\", atk = 5 } ]\n",
         {{"A.TOML", text_head + "units = [ { name = \"Thornguard\", atk = 6 } ]\n"}},
         {}},
        {"an advance's was in another case",
         "",
         {{"A.TOML", text_head +
                         "units = [ { name = \"Clanfolk\", tech = \"Riverlore\", was = { tech "
                         "= \"SKY ANCHORS\" } } ]\n"}},
         {}},
        {"a trait, in the second of two texts",
         "leaders = [ { name = \"Aldric\", trait2 = \"None\" } ]\n",
         {{"A.TOML", text_head + thornguard_6},
          {"B.TOML", text_head +
                         "\nleaders = [ { name = \"Aldric\", trait2 = \"Perfectionist\", was = "
                         "{ trait2 = \"Expansionist\" } } ]\n"}},
         {"B.TOML:3: leaders \"Aldric\" trait2 \"Perfectionist\" (was \"Expansionist\") "
          "conflicts with ZOR.EXE: trait2 \"None\""}},
    };
    for (const game_change_case& c : cases) {
        const rules_model game = edited(fixture_model(), text_head + c.game_edit);
        // The texts are read onto this copy, not onto game. The conflicts are asked of the values
        // held before the import; if game took the new values first, each would match and no
        // conflict would ever show.
        rules_model changed = game;
        std::vector<text_given_values> given;
        for (const auto& [name, text] : c.texts) {
            // The entry is added before its text is read, because the reader fills its values in
            // place. Each text thus keeps its own name and values, and a conflict can tell which
            // file it comes from.
            given.push_back({name, {}});
            EXPECT_EQ(read_rules_text(text, changed, given.back().values),
                      std::vector<rules_text_error>{})
                << c.what;
        }
        // All the texts are handed over together, so a case with two shows that the harmless first
        // one adds no line.
        EXPECT_EQ(testing::conflict_lines(list_was_conflicts(game, "ZOR.EXE", given)), c.conflicts)
            << c.what;
    }
}

}  // namespace
}  // namespace zor
