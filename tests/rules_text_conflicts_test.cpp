// Several rules texts read onto one model, as IMPORT of several files
// reads them: the values they give, and the ones two of them set
// differently.

#include "rules/rules_text_conflicts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fixture/fixture.h"
#include "fixture_model.h"
#include "rules/decode.h"
#include "rules/rules_differences.h"
#include "rules/rules_region.h"
#include "rules/rules_text_read.h"
#include "said.h"

namespace zor {
namespace {

using testing::fixture_model;

// Several rules texts are read in turn onto one copy of the fixture model, and the outcome is
// turned into lines that the tests compare whole. read_texts gathers them from three sources: the
// reader's errors, the values each text gave compared with one another, and the model before
// against the model after. The table of cases goes through read_texts, while the last test calls
// the reader directly to look at the recorded values themselves.
struct texts_read {
    std::vector<std::string> errors;
    std::vector<std::string> conflicts;
    std::vector<std::string> differences;  // from the model before them all
};

// Reads each (name, text) onto the values of those before it.
texts_read read_texts(const std::vector<std::pair<std::string, std::string>>& texts) {
    // Stays as it was, as the base for the differences, while changed carries each text's values
    // on to the next. With atk 12 here, texts setting 14 and then 7 give the single difference 12
    // -> 7.
    const rules_model model = fixture_model();
    rules_model changed = model;
    std::vector<text_given_values> given;
    texts_read read;
    for (const auto& [name, text] : texts) {
        // The entry must exist before the read, which fills its values through given.back().
        // Entries keep the reading order, so a conflict names the later text first and the earlier
        // one as what it conflicts with.
        given.push_back({name, {}});
        for (std::string& e :
             testing::error_lines(read_rules_text(text, changed, given.back().values), name))
            read.errors.push_back(std::move(e));
    }
    // Works from the values given, not from the model, so a text that repeats the model's own atk
    // 12 still conflicts with a later 14.
    read.conflicts = testing::conflict_lines(list_value_conflicts(given));
    for (const rules_difference& d : list_rules_differences(model, changed))
        read.differences.push_back(difference_line(d));
    return read;
}

const std::string conflicts_head = "format = 1\n";

struct conflict_case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<std::string> conflicts;
    std::vector<std::string> differences;
};

TEST(RulesTextConflicts, ValuesTwoTextsSetDifferentlyAreNamedWithBothPlaces) {
    const std::string clanfolk_14 = "units = [ { name = \"Clanfolk\", atk = 14 } ]\n";
    const conflict_case cases[] = {
        {"different values",
         {{"A.TOML", conflicts_head + clanfolk_14},
          {"B.TOML", conflicts_head + "terrain = [ { name = \"Meadow\", food = 4 } ]\n"}},
         {},
         {"units 0 \"Clanfolk\": atk 12 -> 14", "terrain 1 \"Meadow\": food 3 -> 4"}},
        {"the same value set the same way, in other spellings",
         {{"A.TOML", conflicts_head +
                         "units = [ { name = \"Clanfolk\", atk = 14, tech = \"Riverlore\" } ]\n"},
          {"B.TOML",
           conflicts_head +
               "\nunits = [ { name = \"clanfolk\", tech = \"riverlore\", atk = 14 } ]\n"}},
         {},
         {"units 0 \"Clanfolk\": atk 12 -> 14",
          "units 0 \"Clanfolk\": tech \"Sky Anchors\" -> \"Riverlore\""}},
        {"one value set twice differently",
         {{"A.TOML", conflicts_head + clanfolk_14},
          {"B.TOML", conflicts_head + "\nunits = [ { name = \"Clanfolk\", atk = 7 } ]\n"}},
         {"B.TOML:3: units \"Clanfolk\" atk 7 conflicts with A.TOML:2: atk 14"},
         {"units 0 \"Clanfolk\": atk 12 -> 7"}},
        {"a value as the game holds it against a change",
         {{"A.TOML", conflicts_head + "units = [ { name = \"Clanfolk\", atk = 12 } ]\n"},
          {"B.TOML", conflicts_head + clanfolk_14}},
         {"B.TOML:2: units \"Clanfolk\" atk 14 conflicts with A.TOML:2: atk 12"},
         {"units 0 \"Clanfolk\": atk 12 -> 14"}},
        {"three texts: each later one against the first to set the value",
         {{"A.TOML", conflicts_head + clanfolk_14},
          {"B.TOML", conflicts_head + clanfolk_14 +
                         "leaders = [ { name = \"Aldric\", trait2 = \"perfect\" } ]\n"},
          {"C.TOML", conflicts_head + "units = [ { name = \"Clanfolk\", atk = 9 } ]\n" +
                         "leaders = [ { name = \"Aldric\", trait2 = \"Expansionist\" } ]\n"}},
         {"C.TOML:2: units \"Clanfolk\" atk 9 conflicts with A.TOML:2: atk 14",
          "C.TOML:3: leaders \"Aldric\" trait2 \"Expansionist\" conflicts with B.TOML:3: trait2 "
          "\"perfect\""},
         {"units 0 \"Clanfolk\": atk 12 -> 9"}},
    };
    for (const conflict_case& c : cases) {
        const texts_read read = read_texts(c.texts);
        EXPECT_EQ(read.errors, std::vector<std::string>{}) << c.what;
        EXPECT_EQ(read.conflicts, c.conflicts) << c.what;
        // Only the net change counts: in the last case trait2 is set to "perfect" and then to
        // "Expansionist", which gives a conflict but no difference.
        EXPECT_EQ(read.differences, c.differences) << c.what;
    }
}

// A value with an error is no value given: the error is what is told.
TEST(RulesTextConflicts, AValueWithAnErrorIsNotGiven) {
    rules_model model = fixture_model();
    std::vector<given_value> given;
    // The refused food 120 does not end the reading of its record: trade, which follows it, is
    // still recorded.
    const std::vector<std::string> errors = testing::error_lines(
        read_rules_text(
            conflicts_head + "terrain = [ { name = \"Meadow\", food = 120, trade = 5 } ]\n", model,
            given),
        "A.TOML");
    EXPECT_EQ(errors,
              std::vector<std::string>{"A.TOML:2: terrain \"Meadow\": food 120 is above 99"});
    // Must stop the test on failure, since given[0] below needs an element.
    ASSERT_EQ(given.size(), 1U);
    EXPECT_EQ(given[0].key, "trade");
    EXPECT_EQ(given[0].table, rules_table::terrain);
    EXPECT_EQ(given[0].record, "Meadow");
    EXPECT_EQ(given[0].line, 2U);
    // The value is recorded as text, even for a number.
    EXPECT_EQ(given[0].value, "5");
}

}  // namespace
}  // namespace zor
