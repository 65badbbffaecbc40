#include "rules/toml_text_guard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "rules/rules_model.h"
#include "rules/rules_text_read.h"
#include "said.h"

namespace zor {
namespace {

struct guard_case {
    const char* what;
    std::string text;
    std::optional<text_position> refused_at;
};

// Non-ASCII is taken only in a comment, where the library never tests it
// for white space; everywhere else it is refused with its place.
TEST(TomlTextGuard, TakesNonAsciiOnlyInComments) {
    const std::string e_acute = "\xc3\xa9";
    const guard_case cases[] = {
        {"plain ASCII", "format = 1\nunits = [ { name = \"Skiff\" } ]\n", std::nullopt},
        {"in a comment", "# caf" + e_acute + "\nformat = 1\n", std::nullopt},
        {"after a value, in a comment", "a = 1 # " + e_acute + "\n", std::nullopt},
        {"after a comment's '#' that follows a string", "a = \"x\" # " + e_acute, std::nullopt},
        // Found by fuzzing: a '#' inside a key's quotes starts no comment.
        {"escaped in a multi-line string", "\"\"\"\\" + e_acute, text_position{1, 5}},
        {"escaped in a string", "a = \"\\" + e_acute + "\"", text_position{1, 7}},
        {"after a quoted key holding a '#'", "\"#&\"" + e_acute, text_position{1, 5}},
        {"after a '#' in a string", "a = \"x#" + e_acute + "\"\n", text_position{1, 8}},
        {"after a '#' in a literal string", "a = 'x#" + e_acute + "'\n", text_position{1, 8}},
        {"after an escaped quote and a '#'", "a = \"\\\"#" + e_acute + "\"", text_position{1, 9}},
        {"alone", e_acute, text_position{1, 1}},
        {"after a value", "a = 1 " + e_acute, text_position{1, 7}},
        {"in a string", "name = \"caf" + e_acute + "\"\n", text_position{1, 12}},
        // The library looks through a malformed value, quotes and all.
        {"in the quotes of a malformed value", "z = -\"" + e_acute + "\"", text_position{1, 7}},
        {"in a bare key, second line", "a = 1\n  b." + e_acute + " = 2", text_position{2, 5}},
        {"columns count characters, not bytes", "# " + e_acute + "\n" + e_acute + e_acute,
         text_position{2, 1}},
        {"on the line after a comment", "# x\na = \"\"\"x\\\n  " + e_acute + "\"\"\"",
         text_position{3, 3}},
    };
    for (const guard_case& c : cases) {
        EXPECT_EQ(find_misplaced_non_ascii(c.text), c.refused_at) << c.what;
    }
    EXPECT_EQ(find_misplaced_non_ascii("a = \"" + e_acute + e_acute + "\" " + e_acute),
              (text_position{1, 6}));
}

// Two bytes on which the TOML library runs into undefined behaviour (found
// by fuzzing) give an error with its place, before the library sees them.
TEST(TomlTextGuard, ReaderReportsTheRefusedPlaceInsteadOfParsing) {
    rules_model model;
    const std::vector<std::string> errors =
        testing::error_lines(read_rules_text("\xc6\x9c", model), "MOD.TOML");
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(errors[0],
              "MOD.TOML:1:1: a character beyond ASCII may stand only in a comment (in a string, "
              "write it as \\u00E9)");
}

}  // namespace
}  // namespace zor
