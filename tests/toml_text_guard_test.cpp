#include "rules/toml_text_guard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "rules/rules_model.h"
#include "rules/rules_text_read.h"

namespace zor {
namespace {

struct guard_case {
    const char* what;
    std::string text;
    std::optional<text_position> refused_at;
};

// The places where the TOML library would test a non-ASCII character for
// white space are refused; strings and comments keep theirs.
TEST(TomlTextGuard, RefusesNonAsciiOnlyWhereTheLibraryWouldStumble) {
    const std::string e_acute = "\xc3\xa9";
    const guard_case cases[] = {
        {"plain ASCII", "format = 1\nunits = [ { name = \"Skiff\" } ]\n", std::nullopt},
        {"in a comment", "# caf" + e_acute + "\nformat = 1\n", std::nullopt},
        {"after a value, in a comment", "a = 1 # " + e_acute + "\n", std::nullopt},
        {"in a basic string", "name = \"caf" + e_acute + "\"\n", std::nullopt},
        {"in a quoted key", "\"" + e_acute + "\" = 1\n", std::nullopt},
        {"in a literal string", "a = 'caf" + e_acute + "'\n", std::nullopt},
        {"in a multi-line string", "a = \"\"\"caf" + e_acute + "\n\"\"\"\n", std::nullopt},
        {"in a multi-line literal string", "a = '''x\n" + e_acute + "'''\n", std::nullopt},
        {"a quote escaped in a string", "a = \"\\\"" + e_acute + "\"\n", std::nullopt},
        {"alone", e_acute, text_position{1, 1}},
        {"after a value", "a = 1 " + e_acute, text_position{1, 7}},
        {"after a closed string", "a = \"x\"" + e_acute, text_position{1, 8}},
        {"in a bare key, second line", "a = 1\n  b." + e_acute + " = 2", text_position{2, 5}},
        {"columns count characters, not bytes", "a = \"" + e_acute + "\" " + e_acute,
         text_position{1, 9}},
        {"after a line-ending backslash", "a = \"\"\"x\\\n  " + e_acute + "\"\"\"",
         text_position{2, 3}},
        {"after an escape and a closed string", "a = \"\\\\\" " + e_acute, text_position{1, 10}},
    };
    for (const guard_case& c : cases) {
        EXPECT_EQ(find_misplaced_non_ascii(c.text), c.refused_at) << c.what;
    }
}

// Found by fuzzing: two bytes that made the library run into undefined
// behaviour now give an error with its place.
TEST(TomlTextGuard, ReaderReportsTheRefusedPlaceInsteadOfParsing) {
    rules_model model;
    const std::vector<std::string> errors = read_rules_text("\xc6\x9c", "MOD.TOML", model);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(errors[0],
              "MOD.TOML:1:1: a character beyond ASCII may stand only in a string or a comment");
}

}  // namespace
}  // namespace zor
