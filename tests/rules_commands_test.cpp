// EXPORT, IMPORT, DIFF and APPLY run as the real program in a game folder:
// what they print, how they exit and what they leave on disk.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "files/game_program.h"
#include "files/saved_game.h"
#include "game_bytes.h"
#include "rules/block_layout.h"
#include "rules/decode.h"
#include "rules/rules_differences.h"
#include "rules/rules_region.h"
#include "rules/table_columns.h"
#include "rules/unit_fields.h"
#include "temp_folder.h"

namespace zor {
namespace {

using testing::game_folder;
using testing::program_result;

// Reads the program file from disk at each call, so a call made after a command sees what that
// command left there. The check is non-fatal, because a fatal gtest check needs a function that
// returns void: after a failed read the test counts as failed, but the model is still returned.
rules_model rules_in(const game_folder& game, const std::string& exe = "ZOR.EXE") {
    rules_model model;
    std::ostringstream out;
    EXPECT_TRUE(read_rules_region(model, game.folder / exe));
    return model;
}

// The order of the arguments sets the direction of each line: the value from was stands left of
// the arrow, the one from now right of it. Equal models give an empty string.
std::string difference_text(const rules_model& was, const rules_model& now) {
    std::string text;
    for (const rules_difference& d : list_rules_differences(was, now))
        text += difference_line(d) + "\n";
    return text;
}

// The exported file as Python's own TOML reader sees it, one line a record:
// "units 3 name=Clanfolk rpl=46 ... tech=Sky Anchors".
constexpr const char* python_reader = R"(
import sys, tomllib
with open(sys.argv[1], 'rb') as f:
    rules = tomllib.load(f)
print('format', rules['format'])
for i, name in enumerate(rules['advances']):
    print('advances', i, name)
for table in ('units', 'improvements', 'terrain', 'leaders'):
    for i, record in enumerate(rules[table]):
        print(table, i, ' '.join(f'{k}={v}' for k, v in record.items()))
)";

// The same lines straight from the decoded tables.
std::string expected_reading(const rules_model& model) {
    // The text must equal the Python script's output to the byte, so it follows the print calls
    // there: the format line, the advances, then units, improvements, terrain and leaders in that
    // order.
    std::string text = "format 1\n";
    for (std::size_t i = 0; i < tech_count; ++i)
        text += "advances " + std::to_string(i) + " " + std::string(text_of(model.tech_names[i])) +
                "\n";
    // Drops trailing spaces from the word, as the exported name is expected without them. The loop
    // asks for empty() first because back() on an empty string is undefined.
    auto tech = [&](std::int16_t value) {
        std::string word(tech_text(model, value));
        while (!word.empty() && word.back() == ' ') word.pop_back();
        return word;
    };
    for (std::size_t i = 0; i < unit_count; ++i) {
        const unit_rec& u = model.unit_table[i];
        text += "units " + std::to_string(i) + " name=" + std::string(text_of(u.name));
        // Each column entry pairs a key with a pointer to the member that holds its value. A
        // Python dict keeps the order in which the file gives its keys, so the order of the
        // columns is checked along with the numbers.
        for (const auto& column : unit_number_columns)
            text += " " + std::string(column.key) + "=" + std::to_string(u.*column.member);
        text += " tech=" + tech(u.tech) + "\n";
    }
    for (std::size_t i = 0; i < impr_count; ++i) {
        const impr_rec& r = model.impr_table[i];
        text += "improvements " + std::to_string(i) + " name=" + std::string(text_of(r.name)) +
                " cost=" + std::to_string(r.cost) + " maint=" + std::to_string(r.maint) +
                " tech=" + tech(r.tech) + "\n";
    }
    for (std::size_t i = 0; i < terrain_count; ++i) {
        const terrain_rec& t = model.terrain_table[i];
        text += "terrain " + std::to_string(i) + " name=" + std::string(text_of(t.name)) +
                " mov=" + std::to_string(t.mov) + " def=" + std::to_string(t.def) +
                " food=" + std::to_string(t.food) + " prod=" + std::to_string(t.prod) +
                " trade=" + std::to_string(t.trade) + "\n";
    }
    for (std::size_t i = 0; i < leader_count; ++i) {
        const leader_rec& l = model.leader_table[i];
        text += "leaders " + std::to_string(i) + " name=" + std::string(text_of(l.name));
        // Pointers to the three separate members let the loop below pick a trait by its index.
        const trait_field* traits[] = {&l.trait1, &l.trait2, &l.trait3};
        for (std::size_t t = 0; t < trait_count; ++t) {
            // A trait that the leader lacks is expected to have no key in the record, not an empty
            // one. IMPORT keeps to the same rule and answers such a key with "has no trait1".
            if (!leader_has_trait(i, t)) continue;
            std::string word(text_of(*traits[t]));
            while (!word.empty() && word.back() == ' ') word.pop_back();
            // Keys count from 1 and the index from 0, so t = 0 gives trait1.
            text += " trait" + std::to_string(t + 1) + "=" + word;
        }
        text += "\n";
    }
    return text;
}

// Compares two readings of one game: Python parses the exported file, while expected_reading
// builds its lines from the decoded tables. A mistake in the TOML syntax that EXPORT and IMPORT
// both made would therefore still show here.
TEST(RulesCommands, ExportIsReadByAnIndependentTomlReader) {
    game_folder game;
    const program_result made = game.run_zoredit({"export", "rules.toml"});
    ASSERT_EQ(made.output, "Exported to rules.toml\n");
    ASSERT_EQ(made.exit_status, 0);
    const program_result check =
        testing::run_in_folder(game.path(), "python3", {"-c", "import tomllib"});
    // tomllib joined Python's standard library in 3.11, so an older python3 fails this probe as
    // well. The skip comes after the checks on EXPORT's message and status, which run in either
    // case.
    if (check.exit_status != 0) GTEST_SKIP() << "no python3 with tomllib here";

    // With -c, sys.argv[0] is "-c" itself, so the script finds rules.toml in sys.argv[1].
    const program_result read =
        testing::run_in_folder(game.path(), "python3", {"-c", python_reader, "rules.toml"});
    EXPECT_EQ(read.exit_status, 0) << read.output;
    EXPECT_EQ(read.output, expected_reading(rules_in(game)));
}

// Stored values the editor's fields could not take (--out-of-range) are
// no error while the file leaves them as EXPORT wrote them.
TEST(RulesCommands, ExportThenImportOrDiffChangesNoByte) {
    // Each entry is the set of options one game folder is built with; the last joins the first two
    // and sets the seed to 11.
    const std::vector<std::vector<std::string>> fixtures{
        {"--edge"},
        {"--out-of-range"},
        {"--edge", "--out-of-range", "--seed", "11"},
    };
    for (const std::vector<std::string>& options : fixtures) {
        game_folder game(options);
        const std::string which = ::testing::PrintToString(options);
        ASSERT_EQ(game.run_zoredit({"EXPORT", "mod.toml"}).exit_status, 0) << which;
        // As with the usual diff tools, no output and status 0 mean that both sides hold the same
        // rules.
        const program_result compared = game.run_zoredit({"DIFF", "mod.toml"});
        EXPECT_EQ(compared.output, "") << which;
        EXPECT_EQ(compared.exit_status, 0) << which;
        // An import without changes must leave the program file alone, which is why the checks
        // below cover its bytes and also the absence of a backup.
        const program_result imported = game.run_zoredit({"IMPORT", "mod.toml"});
        EXPECT_EQ(imported.output, "mod.toml: no changes; ZOR.EXE not written\n") << which;
        EXPECT_EQ(imported.exit_status, 0) << which;
        EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe) << which;
        EXPECT_FALSE(game.folder.exists("ZOR.BAK")) << which;
    }
}

// The file names five values in three records: cost and maint, food and prod, and one tech. The
// expected differences are exactly these five, and units come first there although the file gives
// them last. "NONE" is taken for "None", so the case of that word does not matter.
TEST(RulesCommands, ImportWritesExactlyTheNamedValues) {
    game_folder game;
    // Has to be read before IMPORT runs, since ZOR.EXE holds the new values afterwards.
    const rules_model before = rules_in(game);
    // 65..90 in the scanned blocks, where the names are found by their
    // capital letters.
    game.folder.write_text("MOD.TOML",
                           "format = 1\n"
                           "improvements = [ { name = \"Elder Hall\", cost = 65, maint = 90 } ]\n"
                           "terrain = [ { name = \"Meadow\", food = 90, prod = 65 } ]\n"
                           "units = [ { name = \"Thornguard\", tech = \"NONE\" } ]\n");
    // The name is typed in lower case, but the messages show it as it stands on disk, MOD.TOML.
    const program_result result = game.run_zoredit({"IMPORT", "mod.toml"});
    EXPECT_EQ(result.output,
              "MOD.TOML: 5 values changed in 3 records; ZOR.EXE updated\n"
              "Backup of ZOR.EXE written to ZOR.BAK\n");
    EXPECT_EQ(result.exit_status, 0);

    // A fresh run reads back just those values.
    EXPECT_EQ(difference_text(before, rules_in(game)),
              "units 1 \"Thornguard\": tech \"Warden Codes\" -> \"None\"\n"
              "improvements 0 \"Elder Hall\": cost 22 -> 65\n"
              "improvements 0 \"Elder Hall\": maint 2 -> 90\n"
              "terrain 1 \"Meadow\": food 3 -> 90\n"
              "terrain 1 \"Meadow\": prod 3 -> 65\n");
    // Nothing outside the rules region moved.
    std::vector<std::uint8_t> exe = game.folder.read("ZOR.EXE");
    const auto offset = static_cast<std::ptrdiff_t>(before.rules_offset);
    // Lays the region from before the import over the new one. What still differs from made_exe
    // after this was changed outside the region, so comparing the whole files is enough.
    std::copy(game.made_exe.begin() + offset,
              game.made_exe.begin() + offset + static_cast<std::ptrdiff_t>(rules_region_size),
              exe.begin() + offset);
    EXPECT_EQ(exe, game.made_exe);
    // The backup must hold the program as it was before the import, not after it.
    EXPECT_EQ(game.folder.read("ZOR.BAK"), game.made_exe);
}

// One rules text that IMPORT must refuse, with the errors it should print for it.
struct bad_file {
    const char* what;
    const char* text;
    // Holds the error lines alone. The closing "ZOR.EXE not written" line is the same for each
    // case and is added by the test.
    const char* output;
};

TEST(RulesCommands, ImportOfABadFileListsItsErrorsAndWritesNothing) {
    // Lines and columns count from 1. In the syntax error, 19 characters precede the quoted name,
    // which takes 10, and a space follows, so the stray 'a' is at column 31. Within a record the
    // errors need not follow the file: atk, typ, def are reported as atk, def, typ, and trait2,
    // trait1 as trait1, trait2. Where a text has several mistakes, they are expected together, so
    // IMPORT must not stop at the first.
    const std::vector<bad_file> cases{
        {"syntax error", "format = 1\nunits = [ { name = \"Clanfolk\" atk = 3 } ]\n",
         "MOD.TOML:2:31: Error while parsing inline table: expected comma or closing '}', saw "
         "'a'\n"},
        {"unknown record", "format = 1\n\nunits = [ { name = \"Clanfolkk\", atk = 3 } ]\n",
         "MOD.TOML:3: units \"Clanfolkk\": no unit of that name; did you mean \"Clanfolk\"?\n"},
        {"unknown key and table",
         "format = 1\nunits = [ { name = \"Clanfolk\", attack = 3 } ]\nwonders = []\n",
         "MOD.TOML:2: units \"Clanfolk\": unknown key \"attack\"\n"
         "MOD.TOML:3: unknown key \"wonders\"\n"},
        {"out of range",
         "format = 1\nterrain = [ { name = \"Desert\", food = 120 } ]\n"
         "units = [ { name = \"Clanfolk\", atk = 256, typ = -1, def = 1.5 } ]\n",
         "MOD.TOML:2: terrain \"Desert\": food 120 is above 99\n"
         "MOD.TOML:3: units \"Clanfolk\": atk 256 is above 255\n"
         "MOD.TOML:3: units \"Clanfolk\": def must be a whole number (0 to 99)\n"
         "MOD.TOML:3: units \"Clanfolk\": typ -1 is below 0\n"},
        {"unknown tech",
         "format = 1\nimprovements = [\n  { name = \"Elder Hall\", tech = \"Riverlor\" },\n]\n",
         "MOD.TOML:3: improvements \"Elder Hall\": no advance named \"Riverlor\"\n"},
        {"bad trait and a trait the leader lacks",
         "format = 1\nleaders = [ { name = \"Aldric\", trait2 = \"Bold\", trait1 = \"None\" } ]\n",
         "MOD.TOML:2: leaders \"Aldric\": has no trait1\n"
         "MOD.TOML:2: leaders \"Aldric\": trait2 \"Bold\" is none of \"Expansionist\", \"None\" "
         "or \"Perfectionist\"\n"},
        {"record given twice",
         "format = 1\nterrain = [\n  { name = \"Desert\", mov = 2 },\n  { name = \"Desert\" "
         "},\n]\n",
         "MOD.TOML:4: terrain \"Desert\": given twice (first on line 3)\n"},
        {"wrong format", "format = 2\nunits = []\n",
         "MOD.TOML:1: format 2 is not one this zoredit reads (it reads format 1)\n"},
        {"no format", "units = []\n",
         "MOD.TOML:1: format = 1 is missing (is this a rules text of zoredit?)\n"},
        {"advances of other rules", "format = 1\nadvances = [\"Stonecraft\", \"Tidelore\"]\n",
         "MOD.TOML:2: advances differ from ZOR.EXE's (advance 1 is \"Tidelore\" here, "
         "\"Riverlore\" there): the file was made for other rules\n"},
    };
    for (const bad_file& c : cases) {
        // A new folder for each case keeps a file written by one case from affecting the next.
        game_folder game;
        game.folder.write_text("MOD.TOML", c.text);
        const program_result result = game.run_zoredit({"IMPORT", "mod.toml"});
        EXPECT_EQ(result.output, std::string(c.output) + "MOD.TOML: ZOR.EXE not written\n")
            << c.what;
        EXPECT_EQ(result.exit_status, 1) << c.what;
        // The message and status alone would not prove that nothing was written, so the bytes of
        // the program and the missing backup are checked too.
        EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe) << c.what;
        EXPECT_FALSE(game.folder.exists("ZOR.BAK")) << c.what;
    }
}

TEST(RulesCommands, ImportListsTwentyErrorsAndCountsTheRest) {
    game_folder game;
    std::string text = "format = 1\nterrain = [\n";
    for (int i = 0; i < 23; ++i) text += "  { name = \"Nowhere" + std::to_string(i) + "\" },\n";
    game.folder.write_text("MOD.TOML", text + "]\n");
    const program_result result = game.run_zoredit({"IMPORT", "mod.toml"});
    // Searches for the tail of the output only. The count must follow directly after the error for
    // Nowhere19, which fixes the limit at twenty.
    EXPECT_NE(result.output.find("MOD.TOML:22: terrain \"Nowhere19\": no terrain type of that "
                                 "name\n... and 3 more errors\nMOD.TOML: ZOR.EXE not written\n"),
              std::string::npos)
        << result.output;
    EXPECT_EQ(result.exit_status, 1);
}

TEST(RulesCommands, DiffComparesWithEachKindOfFile) {
    game_folder game;
    // This game is built with seed 2 and its rules region at offset 151083. It supplies the
    // program file and the data file that the first game is compared with.
    game_folder other({"--seed", "2", "--offset", "151083"});
    const rules_model ours = rules_in(game);
    // The same comparison made by direct calls, with this game's rules first, as DIFF is expected
    // to print them.
    const std::string other_lines = difference_text(ours, rules_in(other));
    // If both seeds gave the same rules, the cases for other.dat and other.exe would have no
    // differences to show and would test nothing.
    ASSERT_FALSE(other_lines.empty());
    std::filesystem::copy_file(other.file("ZOR.EXE"), game.file("OTHER.EXE"));
    // SAVE runs in the other game's folder, so the data file holds that game's rules. The copy
    // gets an upper-case name, while the command below is given a lower-case one.
    ASSERT_EQ(other.run_zoredit({"SAVE", "other.dat"}).exit_status, 0);
    std::filesystem::copy_file(other.file("other.dat"), game.file("OTHER.DAT"));
    ASSERT_EQ(game.run_zoredit({"EXPORT", "same.toml"}).exit_status, 0);
    game.folder.write_text("MOD.TOML",
                           "format = 1\nunits = [ { name = \"Clanfolk\", atk = 14 } ]\n");
    // The name contains an escape character followed by [2J, the sequence that clears a terminal's
    // screen. Printed raw it would act on the user's terminal, so the header must show it as \x1b.
    game.folder.write_text("M\x1b[2JD.TOML", game.folder.read_text("MOD.TOML"));
    game.folder.write_text("BAD.TOML", "format = 1\nunits = 3\n");
    // 6000 bytes are more than the 4768 of a rules region, so the file is long enough and its
    // contents must decide.
    game.folder.write("NOTHING.BIN", std::vector<std::uint8_t>(6000, 0));

    // ZOR.EXE's value first, the other file's (named as on disk) second.
    const std::string ours_first = "--- ZOR.EXE (now)\n+++ ";
    const struct {
        const char* other;
        std::string output;
        // 0 means equal rules, 1 means differences were printed, and 2 means the file could not be
        // compared, so a script can tell a difference from a failure.
        int exit_status;
    } cases[] = {
        {"same.toml", "", 0},
        {"mod.toml", ours_first + "MOD.TOML\nunits 0 \"Clanfolk\": atk 12 -> 14\n", 1},
        // A header names the file as messages do, escaped.
        {"M\x1b[2JD.TOML", ours_first + "M\\x1b[2JD.TOML\nunits 0 \"Clanfolk\": atk 12 -> 14\n", 1},
        {"other.dat", ours_first + "OTHER.DAT\n" + other_lines, 1},
        {"other.exe", ours_first + "OTHER.EXE\n" + other_lines, 1},
        {"bad.toml", "BAD.TOML:2: units must be a list of records\n", 2},
        {"nothing.bin",
         "NOTHING.BIN: no rules found (not a rules text, a rules data file, a game program or "
         "a saved game)\n\n",
         2},
        {"missing.toml", "missing.toml: No such file or directory\n\n", 2},
    };
    // The cases share one folder because DIFF should write nothing; the program file is compared
    // once, after the loop.
    for (const auto& c : cases) {
        const program_result result = game.run_zoredit({"DIFF", c.other});
        EXPECT_EQ(result.output, c.output) << c.other;
        EXPECT_EQ(result.exit_status, c.exit_status) << c.other;
    }
    EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe);
}

// The unit values a saved game holds, as its editor decodes them.
saved_units units_in(const game_folder& game, const std::string& name, const rules_model& model) {
    const result<saved_game_block, problem> read = read_saved_game(game.folder / name);
    // Non-fatal for the same reason as in rules_in. After a failed read the caller gets the zeroed
    // units from below.
    EXPECT_TRUE(read);
    saved_units units{};
    if (read) decode_saved_units(read->block, model, units);
    return units;
}

// Counts single values, not units, because that is the number APPLY reports as changed.
std::size_t values_apart(const saved_units& units, const rules_model& model) {
    std::size_t apart = 0;
    for (std::size_t k = 0; k < unit_count; ++k) {
        // unit_values yields pointers to a record's values, in the same order for both records, so
        // equal indexes stand for the same value. The stars below compare the values and not their
        // addresses.
        const auto ours = unit_values(model.unit_table[k]);
        const auto theirs = unit_values(units[k]);
        for (std::size_t v = 0; v < ours.size(); ++v) apart += *ours[v] != *theirs[v] ? 1 : 0;
    }
    return apart;
}

TEST(RulesCommands, ApplyCopiesTheUnitValuesIntoEachSavedGameAndSkipsABadOne) {
    game_folder game;
    const rules_model model = rules_in(game);
    // Kept from before APPLY runs, both as the base for the second saved game and for the byte
    // comparison at the end.
    const std::vector<std::uint8_t> save0 = game.folder.read("ZORIL0.SVE");
    // Another game, that differs from the rules in one value only.
    std::vector<std::uint8_t> save1 = save0;
    // Puts the rules' unit values into the second saved game. The unit block starts at byte 8968;
    // a record takes 34 bytes, 12 for the name and then 2 for each value, low byte first. Unit 2's
    // value 4 is thus at 8968 + 68 + 12 + 8 = 9056. Only low bytes are written here; the check for
    // exactly one difference below would fail if a high byte disagreed.
    for (std::size_t k = 0; k < unit_count; ++k) {
        const auto values = unit_values(model.unit_table[k]);
        for (std::size_t v = 0; v < values.size(); ++v)
            save1[8968 + 34 * k + 12 + 2 * v] = static_cast<std::uint8_t>(*values[v]);
    }
    // Flipping the lowest bit changes the value whatever it was, which gives exactly one
    // difference.
    save1[8968 + 34 * 2 + 12 + 2 * 4] ^= 1;  // unit 2's attack
    game.folder.write("ZORIL1.SVE", save1);
    // The unit block ends at 8968 + 952 = 9920, the least size of a saved game, so this file is
    // one byte short.
    game.folder.write("SHORT.SVE", std::vector<std::uint8_t>(9919, 0));
    const std::size_t apart0 = values_apart(units_in(game, "ZORIL0.SVE", model), model);
    // Makes sure that APPLY has something to change in the first file; otherwise no backup would
    // be expected for it.
    ASSERT_GT(apart0, 0U);
    ASSERT_EQ(values_apart(units_in(game, "ZORIL1.SVE", model), model), 1U);

    // The bad file stands between two good ones, so the game after it must still be handled. Its
    // failure shows in the exit status, which is 1 although both other files were written.
    const program_result result =
        game.run_zoredit({"APPLY", "zoril0.sve", "short.sve", "zoril1.sve"});
    EXPECT_EQ(result.output, "ZORIL0.SVE: " + std::to_string(apart0) +
                                 " values changed\n"
                                 "Backup of ZORIL0.SVE written to ZORIL0.SVE.BAK\n"
                                 "SHORT.SVE: not a saved game (shorter than 9920 bytes)\n"
                                 "ZORIL1.SVE: 1 value changed\n"
                                 "Backup of ZORIL1.SVE written to ZORIL1.SVE.BAK\n");
    EXPECT_EQ(result.exit_status, 1);
    for (const char* name : {"ZORIL0.SVE", "ZORIL1.SVE"}) {
        const saved_units units = units_in(game, name, model);
        EXPECT_EQ(values_apart(units, model), 0U) << name;
        // Names stay the saved game's; nothing outside the block moves.
        const std::vector<std::uint8_t> now = game.folder.read(name);
        const std::vector<std::uint8_t>& was = std::string(name) == "ZORIL0.SVE" ? save0 : save1;
        ASSERT_EQ(now.size(), was.size());
        for (std::size_t i = 0; i < now.size(); ++i) {
            // A byte may change only inside the 952-byte block and beyond the 12 name bytes of its
            // record. Byte 9056 is 88 into the block and 88 % 34 = 20, so it belongs to a value;
            // byte 9040 gives 72 % 34 = 4 and belongs to a name.
            const bool value_byte = i >= 8968 && i < 8968 + 952 && (i - 8968) % 34 >= 12;
            if (!value_byte) {
                EXPECT_EQ(now[i], was[i]) << name << " byte " << i;
            }
        }
    }
    EXPECT_EQ(game.folder.read("SHORT.SVE"), std::vector<std::uint8_t>(9919, 0));
    EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe);

    // A second run finds the values already in place. Having nothing to change counts as success,
    // so the status is 0.
    const program_result again = game.run_zoredit({"APPLY", "ZORIL0.SVE", "zoril1.sve"});
    EXPECT_EQ(again.output,
              "ZORIL0.SVE: already matches ZOR.EXE\nZORIL1.SVE: already matches ZOR.EXE\n");
    EXPECT_EQ(again.exit_status, 0);
}

TEST(RulesCommands, EarlyStopsPrintTheirMessageAndWriteNothing) {
    // A number ahead of the command, as in the second case, does not count as a file name. DIFF
    // without a name ends with 2 where the others end with 1, because 1 from DIFF means that
    // differences were found.
    const struct {
        std::vector<std::string> args;
        const char* output;
        int exit_status;
    } cases[] = {
        {{"EXPORT"}, "File name missing\n", 1},
        {{"151083", "apply"}, "File name missing\n", 1},
        {{"DIFF"}, "File name missing\n", 2},
        {{"export", "zor.exe"}, "Can not use ZOR.EXE for this parameter\n", 1},
        {{"IMPORT", "link.exe"}, "Can not use ZOR.EXE for this parameter\n", 1},
        {{"APPLY", "link.exe"}, "LINK.EXE: the game program, not a saved game\n", 1},
        {{"APPLY", "sub"}, "SUB: Is a directory\n", 1},
    };
    for (const auto& c : cases) {
        game_folder game;
        // A second name for the game program; the relative target resolves inside the game folder.
        // IMPORT and APPLY must notice that it leads to the program although the name differs.
        std::filesystem::create_symlink("ZOR.EXE", game.file("LINK.EXE"));
        std::filesystem::create_directory(game.file("SUB"));
        // Taken after the link and the folder are made, so a later difference can only come from
        // the command.
        const auto before = game.folder.entries();
        const program_result result = game.run_zoredit(c.args);
        EXPECT_EQ(result.output, c.output) << c.args.back();
        EXPECT_EQ(result.exit_status, c.exit_status) << c.args.back();
        EXPECT_EQ(game.folder.entries(), before) << c.args.back();
        // The listing shows added or removed names but not a file rewritten in place, so the
        // contents are compared as well.
        EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe) << c.args.back();
    }
}

}  // namespace
}  // namespace zor
