// The command line as a user types it into a shell: options, -C, "-" for
// standard input and output, DIFF of a folder and of a saved game, and the
// hint to run zoredit in the game's folder. Each line runs under sh in a
// folder that holds a game made by make_fixture in game/; standard output
// and standard error are kept apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixture/fixture.h"
#include "game_bytes.h"
#include "rules/edit_tables.h"
#include "rules/saved_unit_block.h"
#include "temp_folder.h"

namespace zor {
namespace {

using testing::temp_folder;

struct shell_result {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs line with sh in folder, zoredit first on PATH.
shell_result run_shell(const std::string& folder, const std::string& line) {
    const temp_folder streams("zoredit-streams");
    const std::string bin = std::filesystem::path(ZOREDIT_BINARY).parent_path().string();
    const std::string command = "PATH='" + bin + "':\"$PATH\"; { " + line + "\n} >'" +
                                (streams / "out") + "' 2>'" + (streams / "err") + "'";
    const testing::program_result run =
        testing::run_with_deadline(folder, {"/bin/sh", "-c", command}, std::chrono::minutes(2));
    EXPECT_TRUE(run.in_time) << line;
    return {run.exit_status, streams.read_text("out"), streams.read_text("err")};
}

// Every file under a folder and its bytes, to tell what a line wrote.
std::map<std::string, std::vector<std::uint8_t>> files_under(const std::string& folder) {
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        files[name] = entry.is_regular_file() ? testing::read_bytes(entry.path())
                                              : std::vector<std::uint8_t>{};
    }
    return files;
}

// A folder holding game/ (ZOR.EXE and ZORIL0.SVE, seed 1), other/ (seed 2)
// and mod.toml, a change of one value.
struct game_parent {
    game_parent() {
        make("game", "1");
        make("other", "2");
        folder.write_text("mod.toml", mod_toml);
        exe = folder.read("game/ZOR.EXE");
        save = folder.read("game/ZORIL0.SVE");
    }
    void make(const std::string& name, const std::string& seed) const {
        const testing::program_result made = testing::run_in_folder(
            folder.path(), MAKE_FIXTURE_BINARY, {folder / name, "--seed", seed});
        if (made.exit_status != 0) throw std::runtime_error("make_fixture: " + made.output);
    }
    shell_result run_zoredit(const std::string& line) const {
        return run_shell(folder.path(), line);
    }

    static constexpr const char* mod_toml =
        "format = 1\nunits = [ { name = \"Thornguard\", atk = 6 } ]\n";
    temp_folder folder{"zoredit-parent"};
    std::vector<std::uint8_t> exe;
    std::vector<std::uint8_t> save;
};

std::string text_of_bytes(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

const std::string editor_needs_terminal =
    "zoredit: the editor needs a terminal; run it in one, or use a batch command (zoredit --help "
    "lists them)\n";

const std::string unknown_bogus =
    "zoredit: unknown option '--bogus' (zoredit --help lists the commands)\n";

struct line_case {
    const char* line;
    int status;
    std::string out;
    std::string err;
};

void expect_result(const shell_result& result, const line_case& c) {
    EXPECT_EQ(result.status, c.status) << c.line;
    EXPECT_EQ(result.out, c.out) << c.line;
    EXPECT_EQ(result.err, c.err) << c.line;
}

// Runs the lines one after the other in one folder.
template <std::size_t N>
void expect_case_lines(const game_parent& parent, const line_case (&cases)[N]) {
    for (const line_case& c : cases) expect_result(parent.run_zoredit(c.line), c);
}

// DIFF's output with its header lines: the side each line's first value
// comes from, then the side of its second.
std::string headed(const std::string& was_side, const std::string& now_side,
                   const std::string& lines) {
    return "--- " + was_side + "\n+++ " + now_side + "\n" + lines;
}

// DIFF's output without its two header lines, to compare the lines of two
// DIFFs whose sides are named apart.
std::string without_headers(const std::string& output) {
    std::size_t at = 0;
    for (int header = 0; header < 2 && at != std::string::npos; ++header)
        at = output.find('\n', at) + 1;
    return output.substr(std::min(at, output.size()));
}

// Lines that must stop before anything is opened: every file stays as it
// was and none is added.
TEST(ShellCommandLine, RefusedLinesPrintTheirReasonAndTouchNothing) {
    const line_case cases[] = {
        {"zoredit --bogus", 2, "", unknown_bogus},
        {"cd game && zoredit --bogus DUMP o.txt", 2, "", unknown_bogus},
        {"cd game && zoredit DUMP o.txt --bogus", 2, "", unknown_bogus},
        {"cd game && zoredit 151083 --bogus", 2, "", unknown_bogus},
        {"cd game && zoredit -C . --bogus", 2, "", unknown_bogus},
        {"cd game && zoredit APPLY ZORIL0.SVE -x", 2, "",
         "zoredit: unknown option '-x' (zoredit --help lists the commands)\n"},
        // A number of 0 or less before a command: the command would not run.
        {"cd game && zoredit -5 DUMP o.txt", 2, "",
         "zoredit: '-5' is not an offset: offsets are 1 or more (zoredit --help lists the "
         "commands)\n"},
        {"cd game && zoredit 0 DUMP o.txt", 2, "",
         "zoredit: '0' is not an offset: offsets are 1 or more (zoredit --help lists the "
         "commands)\n"},
        {"cd game && zoredit 0x244E3", 2, "",
         "zoredit: '0x244E3' is not an offset: offsets are decimal numbers (zoredit --help lists "
         "the commands)\n"},
        // Alone, it is no offset and the editor is what runs: here, without
        // a terminal, it says it needs one.
        {"cd game && zoredit 0", 1, "", editor_needs_terminal},
        {"cd game && zoredit -5", 1, "", editor_needs_terminal},
        {"cd game && zoredit --HELP", 2, "",
         "zoredit: unknown option '--HELP' (zoredit --help lists the commands)\n"},
        {"zoredit -C", 2, "",
         "zoredit: -C needs the name of a folder after it (zoredit --help lists the commands)\n"},
        {"zoredit -C nowhere DUMP o.txt", 2, "",
         "zoredit: cannot use folder 'nowhere': No such file or directory\n"},
        {"zoredit --directory mod.toml DUMP o.txt", 2, "",
         "zoredit: cannot use folder 'mod.toml': Not a directory\n"},
        {"zoredit -C game -C game DUMP o.txt", 2, "",
         "zoredit: cannot use folder 'game': No such file or directory\n"},
        // ZOR.EXE in the folder the first word names, not in this one.
        {"zoredit game", 1, "", "run zoredit in the game's folder: zoredit -C game\n"},
        {"zoredit game/", 1, "", "run zoredit in the game's folder: zoredit -C game\n"},
        {"zoredit game/ZOR.EXE", 1, "", "run zoredit in the game's folder: zoredit -C game\n"},
        {"zoredit game/zor.exe DUMP o.txt", 1, "",
         "run zoredit in the game's folder: zoredit -C game\n"},
        {"zoredit other/ZORIL0.SVE", 2, "",
         "zoredit: 'other/ZORIL0.SVE' is not a command (zoredit --help lists them)\n"},
        {"zoredit nowhere", 2, "",
         "zoredit: 'nowhere' is not a command (zoredit --help lists them)\n"},
        // No word that names it: the first folder below that holds a game.
        {"zoredit", 1, "",
         "ZOR.EXE: No such file or directory\n\nrun zoredit in the game's folder: zoredit -C "
         "game\n"},
        {"zoredit DUMP o.txt", 1, "",
         "ZOR.EXE: No such file or directory\n\nrun zoredit in the game's folder: zoredit -C "
         "game\n"},
    };
    for (const line_case& c : cases) {
        const game_parent parent;
        const auto before = files_under(parent.folder.path());
        expect_result(parent.run_zoredit(c.line), c);
        EXPECT_EQ(files_under(parent.folder.path()), before) << c.line;
    }
}

TEST(ShellCommandLine, HintNamesTheFolderAsTheShellTakesIt) {
    const game_parent parent;
    std::filesystem::rename(parent.folder / "game", parent.folder / "my game");
    const shell_result result = parent.run_zoredit("zoredit 'my game'");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "run zoredit in the game's folder: zoredit -C 'my game'\n");
    const std::string absolute = std::filesystem::canonical(parent.folder.path()).string();
    const shell_result other = parent.run_zoredit("zoredit \"$PWD/other/\"");
    EXPECT_EQ(other.status, 1);
    EXPECT_EQ(other.err, "run zoredit in the game's folder: zoredit -C " + absolute + "/other\n");
}

// Options that answer, and words that look like options but are not.
TEST(ShellCommandLine, KnownOptionsAndDashWordsKeepWorking) {
    const game_parent parent;
    const std::string usage = parent.run_zoredit("zoredit --help").out;
    ASSERT_EQ(usage.rfind("Usage: zoredit", 0), 0U);
    const line_case cases[] = {
        {"zoredit -h", 0, usage, ""},
        {"zoredit -C game 151083 --help", 0, usage, ""},
        {"cd game && zoredit DIFF --help", 0, usage, ""},
        {"cd game && zoredit UNDO --redo", 1, "", "ZOR.EXE: nothing to redo in ZOREDIT.HIS\n"},
        {"zoredit -C game UNDO", 1, "", "game/ZOR.EXE: nothing to undo in game/ZOREDIT.HIS\n"},
        {"zoredit --directory=game HISTORY", 0,
         "game/ZOR.EXE: no versions kept in game/ZOREDIT.HIS\n", ""},
        {"zoredit --directory game DIFF ZOR.EXE", 2, "",
         "Can not use ZOR.EXE for this parameter\n"},
        {"zoredit -C game -C ../other DIFF ../other", 0, "", ""},
        {"zoredit -C game DUMP o.txt --version", 0, parent.run_zoredit("zoredit --version").out,
         ""},
        {"zoredit -C game DUMP ./-x.txt", 0, "Dumped to game/-x.txt\n", ""},
        {"zoredit -C game EXPORT ../m2.toml", 0, "Exported to m2.toml\n", ""},
        {"zoredit -C game LOAD nothere.dat", 1, "",
         "game/nothere.dat: No such file or directory\n\n"},
        {"zoredit -C game/ -C ../other DUMP /nowhere/x.txt", 1, "",
         "/nowhere/x.txt: No such file or directory\n\n"},
        {"zoredit -C game APPLY nope.sve", 1, "", "game/nope.sve: No such file or directory\n"},
        {"zoredit -C game APPLY ZOR.BAK", 1, "",
         "game/ZOR.BAK: not a saved game (a backup: its name ends in .BAK)\n"},
        {"zoredit -C game HISTORY NOPE.SVE", 1, "", "game/NOPE.SVE: No such file or directory\n\n"},
        {"zoredit -C game histroy", 2, "",
         "zoredit: 'histroy' is not a command; did you mean HISTORY? (zoredit --help lists "
         "them)\n"},
    };
    expect_case_lines(parent, cases);
    EXPECT_NE(usage.find("-C DIR"), std::string::npos);
    EXPECT_EQ(parent.folder.read("game/ZOR.EXE"), parent.exe);
    EXPECT_FALSE(parent.folder.exists("game/o.txt"));
    EXPECT_TRUE(parent.folder.exists("game/-x.txt"));
    EXPECT_TRUE(parent.folder.exists("m2.toml"));
}

// -C is the folder the command runs in: what it writes lands there, and
// its messages name the files as the user finds them from where zoredit
// was started.
TEST(ShellCommandLine, DirectoryOptionRunsTheCommandInThatFolder) {
    const game_parent parent;
    const shell_result dumped = parent.run_zoredit("zoredit -C game DUMP o.txt");
    EXPECT_EQ(dumped.status, 0);
    EXPECT_EQ(dumped.out, "Dumped to game/o.txt\n");
    EXPECT_EQ(parent.folder.read_text("game/o.txt"),
              parent.run_zoredit("zoredit -C game DUMP -").out);
    EXPECT_FALSE(parent.folder.exists("o.txt"));

    const shell_result imported = parent.run_zoredit("zoredit --directory game IMPORT ../mod.toml");
    EXPECT_EQ(imported.status, 0);
    EXPECT_EQ(imported.out,
              "mod.toml: 1 value changed in 1 record; game/ZOR.EXE updated\n"
              "Backup of game/ZOR.EXE written to game/ZOR.BAK\n");
    EXPECT_EQ(parent.folder.read("game/ZOR.BAK"), parent.exe);
}

// "-" is standard input for IMPORT and DIFF and standard output for SAVE:
// the same results as with a file, and no file named "-".
TEST(ShellCommandLine, DashIsStandardInputForImportAndDiffAndStandardOutputForSave) {
    const game_parent parent;
    const std::string region = text_of_bytes(testing::region_of(parent.exe, 148707));
    const line_case cases[] = {
        {"zoredit -C game SAVE -", 0, region, ""},
        {"zoredit -C game DIFF - < mod.toml", 1,
         headed("game/ZOR.EXE (now)", "(standard input)", "units 1 \"Thornguard\": atk 0 -> 6\n"),
         ""},
        {"cat other/ZOR.EXE | zoredit -C game DIFF -", 1,
         headed("game/ZOR.EXE (now)", "(standard input)",
                without_headers(parent.run_zoredit("zoredit -C game DIFF ../other/ZOR.EXE").out)),
         ""},
        {"zoredit -C game DIFF - < game/ZORIL0.SVE", 1,
         headed("(standard input)", "game/ZOR.EXE (now)",
                without_headers(parent.run_zoredit("zoredit -C game DIFF ZORIL0.SVE").out)),
         ""},
        {"zoredit -C game SAVE - | zoredit -C game DIFF -", 0, "", ""},
        {"cd game && zoredit SAVE - | zoredit -C ../other DIFF -", 1,
         headed("../other/ZOR.EXE (now)", "(standard input)",
                without_headers(parent.run_zoredit("zoredit -C other DIFF ../game").out)),
         ""},
        {"zoredit -C game SAVE - | zoredit -C other DIFF -", 1,
         headed("other/ZOR.EXE (now)", "(standard input)",
                without_headers(parent.run_zoredit("zoredit -C other DIFF ../game").out)),
         ""},
        {"printf 'format = 1\\nterrain = [ { name = \"Meadow\", food = 120 } ]\\n' | "
         "zoredit -C game IMPORT -",
         1, "",
         "standard input:2: terrain \"Meadow\": food 120 is above 99\n"
         "standard input: game/ZOR.EXE not written\n"},
        {"head -c 16777217 /dev/zero | zoredit -C game IMPORT -", 1, "",
         "standard input: too large to be a rules text (more than 16777216 bytes)\n\n"},
        {"head -c 16777217 /dev/zero | zoredit -C game DIFF -", 2, "",
         "standard input: too large to be a rules text, a rules data file, a game program or a "
         "saved game (more than 16777216 bytes)\n\n"},
    };
    expect_case_lines(parent, cases);
    EXPECT_EQ(parent.folder.read("game/ZOR.EXE"), parent.exe);
    EXPECT_FALSE(parent.folder.exists("game/-"));
    ASSERT_EQ(parent.run_zoredit("zoredit -C game EXPORT x.toml").status, 0);
    EXPECT_EQ(parent.run_zoredit("zoredit -C game EXPORT -").out,
              parent.folder.read_text("game/x.toml"));

    // IMPORT - writes what IMPORT of the same text from a file writes.
    const game_parent from_file;
    ASSERT_EQ(from_file.run_zoredit("zoredit -C game IMPORT ../mod.toml").status, 0);
    const shell_result piped = parent.run_zoredit("zoredit -C game IMPORT - < mod.toml");
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out,
              "standard input: 1 value changed in 1 record; game/ZOR.EXE updated\n"
              "Backup of game/ZOR.EXE written to game/ZOR.BAK\n");
    EXPECT_EQ(piped.err, "");
    EXPECT_EQ(parent.folder.read("game/ZOR.EXE"), from_file.folder.read("game/ZOR.EXE"));
    EXPECT_NE(parent.folder.read("game/ZOR.EXE"), parent.exe);
}

// A folder stands for its ZOR.EXE, the exact name before one in another
// case; messages name the file as it is on disk.
TEST(ShellCommandLine, DiffOfAFolderComparesWithItsGameProgram) {
    const game_parent parent;
    const std::string with_other = parent.run_zoredit("zoredit -C game DIFF ../other/ZOR.EXE").out;
    ASSERT_EQ(with_other.rfind("--- game/ZOR.EXE (now)\n+++ other/ZOR.EXE\n", 0), 0U) << with_other;
    ASSERT_NE(without_headers(with_other), "");
    parent.make("lower", "2");
    std::filesystem::rename(parent.folder / "lower/ZOR.EXE", parent.folder / "lower/zor.exe");
    std::filesystem::create_directory(parent.folder / "empty");
    // other/ also gets game's ZOR.EXE as zor.exe, which the exact name beats.
    std::filesystem::copy_file(parent.folder / "game/ZOR.EXE", parent.folder / "other/zor.exe");
    const line_case cases[] = {
        {"zoredit -C game DIFF ../other", 1, with_other, ""},
        {"zoredit -C game DIFF ../other/", 1, with_other, ""},
        {"zoredit -C game DIFF ../lower", 1,
         headed("game/ZOR.EXE (now)", "lower/zor.exe", without_headers(with_other)), ""},
        {"zoredit -C game DIFF .", 0, "", ""},
        {"zoredit -C game DIFF ../empty", 2, "", "empty/ZOR.EXE: No such file or directory\n\n"},
    };
    expect_case_lines(parent, cases);
    std::filesystem::resize_file(parent.folder / "lower/zor.exe", 100);
    const shell_result short_one = parent.run_zoredit("zoredit -C game DIFF ../lower");
    EXPECT_EQ(short_one.status, 2);
    EXPECT_EQ(short_one.err.rfind("lower/zor.exe: ", 0), 0U) << short_one.err;
}

// DIFF of a saved game lists exactly what APPLY then changes, the saved
// game's value first, and nothing once APPLY has run.
TEST(ShellCommandLine, DiffOfASavedGameShowsWhatApplyWouldChange) {
    const game_parent parent;
    const shell_result before = parent.run_zoredit("zoredit -C game DIFF ZORIL0.SVE");
    EXPECT_EQ(before.status, 1);
    EXPECT_EQ(before.err, "");
    ASSERT_EQ(before.out.rfind(headed("game/ZORIL0.SVE", "game/ZOR.EXE (now)", ""), 0), 0U)
        << before.out;
    const std::string body = without_headers(before.out);
    // The fixture's saved game differs in each of the 11 values of all 28 units.
    const std::size_t lines = static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n'));
    EXPECT_EQ(lines, unit_count * unit_value_count);
    const fixture::fixture_rules rules = fixture::make_fixture_rules({});
    const auto saved = fixture::make_saved_units({});
    EXPECT_EQ(body.substr(0, body.find('\n') + 1),
              "units 0 \"" + rules.units[0].name + "\": rpl " + std::to_string(saved[0].values[0]) +
                  " -> " + std::to_string(rules.units[0].values[0]) + "\n");
    EXPECT_EQ(parent.folder.read("game/ZORIL0.SVE"), parent.save) << "DIFF writes nothing";

    const shell_result applied = parent.run_zoredit("zoredit -C game APPLY ZORIL0.SVE");
    EXPECT_EQ(applied.out, "game/ZORIL0.SVE: " + std::to_string(lines) +
                               " values changed\nBackup of game/ZORIL0.SVE written to "
                               "game/ZORIL0.SVE.BAK\n");
    const shell_result after = parent.run_zoredit("zoredit -C game DIFF ZORIL0.SVE");
    EXPECT_EQ(after.status, 0);
    EXPECT_EQ(after.out, "");

    // One value changed in the saved game: one line, and APPLY changes one.
    struct poke_case {
        std::size_t unit;
        std::size_t value;
        std::uint8_t byte;
        std::string line;
    };
    const fixture::fixture_unit& guard = rules.units[1];
    const std::uint8_t none = rules.units[15].values[unit_tech_value];
    ASSERT_GE(none, tech_none_from) << "unit 15 of the fixture needs no advance";
    const std::uint8_t other_none = none == 200 ? 201 : 200;
    const poke_case pokes[] = {
        {1, 4, static_cast<std::uint8_t>(guard.values[4] + 7),
         "units 1 \"Thornguard\": atk " + std::to_string(guard.values[4] + 7) + " -> " +
             std::to_string(guard.values[4]) + "\n"},
        // Two techs that both read "None" are still two values.
        {15, unit_tech_value, other_none,
         "units 15 \"" + rules.units[15].name + "\": tech \"None\" (" + std::to_string(other_none) +
             ") -> \"None\" (" + std::to_string(none) + ")\n"},
    };
    for (const poke_case& p : pokes) {
        std::vector<std::uint8_t> poked = parent.folder.read("game/ZORIL0.SVE");
        const std::vector<std::uint8_t> matching = poked;
        poked[save_unit_offset + p.unit * save_unit_record_size + unit_name_size + 2 * p.value] =
            p.byte;
        parent.folder.write("game/ZORIL0.SVE", poked);
        const shell_result one = parent.run_zoredit("zoredit -C game DIFF ZORIL0.SVE");
        EXPECT_EQ(one.status, 1) << p.line;
        EXPECT_EQ(one.out, headed("game/ZORIL0.SVE", "game/ZOR.EXE (now)", p.line));
        EXPECT_EQ(parent.run_zoredit("zoredit -C game APPLY ZORIL0.SVE").out,
                  "game/ZORIL0.SVE: 1 value changed\n")
            << p.line;
        EXPECT_EQ(parent.run_zoredit("zoredit -C game DIFF ZORIL0.SVE").status, 0) << p.line;
        EXPECT_EQ(parent.folder.read("game/ZORIL0.SVE"), matching) << p.line;
    }
}

// When HISTORY says version `number` of the folder's ZOR.EXE was replaced
// ("2026-12-17 14:03"), as its line for it tells.
std::string replaced_when(const game_parent& parent, const std::string& folder, int number) {
    std::istringstream lines(parent.run_zoredit("zoredit -C " + folder + " HISTORY").out);
    const std::string start = std::to_string(number) + "  ";
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(start, 0) == 0) return line.substr(start.size(), 16);
    ADD_FAILURE() << "HISTORY of " << folder << " has no version " << number;
    return "";
}

// Every form of DIFF heads its lines with the two sides, each named as
// messages name it, and each line reads from the "---" side to the "+++"
// side. third/ is game/ after two IMPORTs: Thornguard's atk 0 -> 6, then
// Meadow's food 3 -> 4; its history keeps the three states: as zoredit
// first found it, and after each.
TEST(ShellCommandLine, DiffNamesItsTwoSidesAndReadsFromTheFirstToTheSecond) {
    const game_parent parent;
    std::filesystem::create_directory(parent.folder / "third");
    std::filesystem::copy_file(parent.folder / "game/ZOR.EXE", parent.folder / "third/ZOR.EXE");
    parent.folder.write_text("third/FOOD.TOML",
                             "format = 1\nterrain = [ { name = \"Meadow\", food = 4 } ]\n");
    ASSERT_EQ(parent.run_zoredit("zoredit -C third IMPORT ../mod.toml").status, 0);
    ASSERT_EQ(parent.run_zoredit("zoredit -C third IMPORT food.toml").status, 0);
    ASSERT_EQ(parent.run_zoredit("zoredit -C third SAVE ../third.dat").status, 0);
    const std::string atk = "units 1 \"Thornguard\": atk 0 -> 6\n";
    const std::string food = "terrain 1 \"Meadow\": food 3 -> 4\n";
    const std::string atk_back = "units 1 \"Thornguard\": atk 6 -> 0\n";
    const std::string food_back = "terrain 1 \"Meadow\": food 4 -> 3\n";
    const std::string version_1 =
        "version 1 (as zoredit first found it, " + replaced_when(parent, "third", 1) + ")";
    const std::string version_2 =
        "version 2 (IMPORT ../mod.toml, " + replaced_when(parent, "third", 2) + ")";
    const fixture::fixture_rules rules = fixture::make_fixture_rules({});
    const auto saved = fixture::make_saved_units({});
    const std::string first_unit_line = "units 0 \"" + rules.units[0].name + "\": rpl " +
                                        std::to_string(saved[0].values[0]) + " -> " +
                                        std::to_string(rules.units[0].values[0]) + "\n";
    const line_case cases[] = {
        // A rules text, as typed and as it stands on disk.
        {"zoredit -C game DIFF ../mod.toml", 1, headed("game/ZOR.EXE (now)", "mod.toml", atk), ""},
        {"zoredit -C third DIFF food.toml", 0, "", ""},
        // A SAVE file, made under the name as typed.
        {"zoredit -C game DIFF ../third.dat", 1,
         headed("game/ZOR.EXE (now)", "third.dat", atk + food), ""},
        // Another game program, and its folder.
        {"zoredit -C game DIFF ../third/zor.exe", 1,
         headed("game/ZOR.EXE (now)", "third/ZOR.EXE", atk + food), ""},
        {"zoredit -C game DIFF ../third", 1,
         headed("game/ZOR.EXE (now)", "third/ZOR.EXE", atk + food), ""},
        {"zoredit -C third DIFF ../third", 0, "", ""},
        {"zoredit -C game DIFF - < third/ZOR.EXE", 1,
         headed("game/ZOR.EXE (now)", "(standard input)", atk + food), ""},
        {"zoredit -C game DIFF - < mod.toml", 1,
         headed("game/ZOR.EXE (now)", "(standard input)", atk), ""},
        // Versions of the history: @-1 is the one ZOR.EXE's own was made
        // from, named by its own number.
        {"zoredit -C third DIFF @1", 1,
         headed("third/ZOR.EXE (now)", version_1, atk_back + food_back), ""},
        {"zoredit -C third DIFF @-2", 1,
         headed("third/ZOR.EXE (now)", version_1, atk_back + food_back), ""},
        {"zoredit -C third DIFF @-1", 1, headed("third/ZOR.EXE (now)", version_2, food_back), ""},
    };
    expect_case_lines(parent, cases);

    // A saved game: its value first, what APPLY would write second (the
    // fixture's differs in every unit value; its first line is enough).
    const line_case saved_games[] = {
        {"zoredit -C game DIFF zoril0.sve", 1,
         headed("game/ZORIL0.SVE", "game/ZOR.EXE (now)", first_unit_line), ""},
        {"zoredit -C game DIFF - < game/ZORIL0.SVE", 1,
         headed("(standard input)", "game/ZOR.EXE (now)", first_unit_line), ""},
    };
    for (const line_case& c : saved_games) {
        shell_result result = parent.run_zoredit(c.line);
        std::size_t end = 0;
        for (int line = 0; line < 3; ++line) end = result.out.find('\n', end) + 1;
        result.out.resize(std::min(end, result.out.size()));
        expect_result(result, c);
    }

    // A version that holds what ZOR.EXE holds now: no lines, no headers.
    ASSERT_EQ(parent.run_zoredit("zoredit -C third UNDO").status, 0);
    const line_case same[] = {
        {"zoredit -C third DIFF @2", 0, "", ""},
        {"zoredit -C third DIFF ../mod.toml", 0, "", ""},
    };
    expect_case_lines(parent, same);
}

// With -C, every message names each file as the user finds it from the
// folder zoredit was started in: the game's own files, the history, the
// backups, DIFF's sides, the files named on the line and the lines a rules
// text's errors begin with. Run from game/'s parent, one after the other.
TEST(ShellCommandLine, DirectoryOptionNamesEveryFileFromTheStartFolder) {
    const game_parent parent;
    parent.folder.write_text("bad.toml",
                             "format = 1\nterrain = [ { name = \"Meadow\", food = 120 } ]\n");
    parent.folder.write("game/ZORIL1.SVE", parent.save);
    std::filesystem::create_directory(parent.folder / "game/ZORIL1.SVE.BAK");
    parent.folder.write_text("game/Sub.toml", "");
    parent.folder.write_text("game/SUB.toml", "");
    const std::string atk = "units 1 \"Thornguard\": atk 0 -> 6\n";
    const std::string other_lines =
        without_headers(parent.run_zoredit("zoredit -C game DIFF ../other").out);
    ASSERT_NE(other_lines, "");
    const std::string all_units = std::to_string(unit_count * unit_value_count);
    const line_case before_moves[] = {
        {"zoredit -C game HISTORY", 0, "game/ZOR.EXE: no versions kept in game/ZOREDIT.HIS\n", ""},
        {"zoredit -C game UNDO", 1, "", "game/ZOR.EXE: nothing to undo in game/ZOREDIT.HIS\n"},
        {"zoredit -C game REDO", 1, "", "game/ZOR.EXE: nothing to redo in game/ZOREDIT.HIS\n"},
        {"zoredit -C game DIFF ../mod.toml", 1, headed("game/ZOR.EXE (now)", "mod.toml", atk), ""},
        {"zoredit -C game DIFF ../other", 1,
         headed("game/ZOR.EXE (now)", "other/ZOR.EXE", other_lines), ""},
        {"zoredit -C game DIFF ../bad.toml", 2, "",
         "bad.toml:2: terrain \"Meadow\": food 120 is above 99\n"},
        {"zoredit -C game IMPORT ../bad.toml", 1, "",
         "bad.toml:2: terrain \"Meadow\": food 120 is above 99\nbad.toml: game/ZOR.EXE not "
         "written\n"},
        {"zoredit -C game DIFF sub.toml", 2, "",
         "game/sub.toml: no file has exactly this name, but 2 do in other cases: game/SUB.toml, "
         "game/Sub.toml; type the one you mean\n\n"},
        // Its lines are taken before IMPORT changes what they say.
        {"zoredit -C game DIFF ZORIL0.SVE", 1,
         headed("game/ZORIL0.SVE", "game/ZOR.EXE (now)",
                without_headers(parent.run_zoredit("zoredit -C game DIFF ZORIL0.SVE").out)),
         ""},
        {"zoredit -C game IMPORT ../mod.toml", 0,
         "mod.toml: 1 value changed in 1 record; game/ZOR.EXE updated\n"
         "Backup of game/ZOR.EXE written to game/ZOR.BAK\n",
         ""},
        {"zoredit -C game IMPORT ../mod.toml", 0,
         "mod.toml: no changes; game/ZOR.EXE not written\n", ""},
        {"zoredit -C game RESTORE @9", 1, "",
         "game/ZOREDIT.HIS: no version @9 of game/ZOR.EXE\n\n"},
        {"zoredit -C game DIFF @9", 2, "", "game/ZOREDIT.HIS: no version @9 of game/ZOR.EXE\n\n"},
        {"zoredit -C game APPLY ZORIL0.SVE", 0,
         "game/ZORIL0.SVE: " + all_units +
             " values changed\nBackup of game/ZORIL0.SVE written to game/ZORIL0.SVE.BAK\n",
         ""},
        {"zoredit -C game APPLY ZORIL0.SVE", 0, "game/ZORIL0.SVE: already matches game/ZOR.EXE\n",
         ""},
        {"zoredit -C game APPLY ZORIL1.SVE", 1, "",
         "game/ZORIL1.SVE: game/ZORIL1.SVE.BAK, the name of its backup, is a folder; nothing was "
         "written\n"},
    };
    expect_case_lines(parent, before_moves);

    const std::string version_1 =
        "version 1 (as zoredit first found it, " + replaced_when(parent, "game", 1) + ")";
    const std::string version_2 =
        "version 2 (IMPORT ../mod.toml, " + replaced_when(parent, "game", 2) + ")";
    const line_case moves[] = {
        {"zoredit -C game DIFF @1", 1,
         headed("game/ZOR.EXE (now)", version_1, "units 1 \"Thornguard\": atk 6 -> 0\n"), ""},
        {"zoredit -C game UNDO", 0, "game/ZOR.EXE: back to " + version_1 + "; 1 value changed\n",
         ""},
        {"zoredit -C game REDO", 0, "game/ZOR.EXE: forward to " + version_2 + "; 1 value changed\n",
         ""},
        {"zoredit -C game RESTORE @2", 0, "game/ZOR.EXE is " + version_2 + " already\n", ""},
    };
    expect_case_lines(parent, moves);
    const shell_result listed = parent.run_zoredit("zoredit -C game HISTORY");
    EXPECT_NE(listed.out.find(": 1 value changed (game/ZOR.EXE is this version now)\n"),
              std::string::npos)
        << listed.out;

    // The history's own troubles, read-only and then damaged.
    namespace fs = std::filesystem;
    fs::permissions(parent.folder / "game/ZOREDIT.HIS", fs::perms::owner_write,
                    fs::perm_options::remove);
    const line_case read_only[] = {
        {"zoredit -C game UNDO", 1, "",
         "zoredit: game/ZOREDIT.HIS is read-only (chmod u+w game/ZOREDIT.HIS to allow it); "
         "versions are not kept in it; the version of game/ZOR.EXE this write replaces is not "
         "kept\ngame/ZOR.EXE: nothing was written\n\n"},
    };
    expect_case_lines(parent, read_only);
    fs::permissions(parent.folder / "game/ZOREDIT.HIS", fs::perms::owner_write,
                    fs::perm_options::add);
    parent.folder.write_text("game/ZOREDIT.HIS", "not a history\n");
    parent.folder.write_text("food.toml",
                             "format = 1\nterrain = [ { name = \"Meadow\", food = 4 } ]\n");
    const std::string damaged =
        "game/ZOREDIT.HIS is damaged: file is not a database; versions are not kept in it; move "
        "it away to start a new one";
    const line_case damaged_history[] = {
        {"zoredit -C game HISTORY", 1, "", damaged + "\n\n"},
        {"zoredit -C game IMPORT ../food.toml", 0,
         "food.toml: 1 value changed in 1 record; game/ZOR.EXE updated\n",
         "zoredit: " + damaged + "; the version of game/ZOR.EXE this write replaces is not kept\n"},
    };
    expect_case_lines(parent, damaged_history);
}

// The README's walk through sharing rules, in the game's folder as README
// runs it, with the saved game brought to the rules first: DIFF of the
// saved game shows the one value IMPORT changed that a saved game keeps,
// and APPLY then changes that one. The file has the name EXPORT gives a
// new file: the one typed.
TEST(ShellCommandLine, SharingWalkThroughRunsAsTheReadmeShowsIt) {
    const game_parent parent;
    parent.folder.write_text("game/mod.toml",
                             "format = 1\n"
                             "units = [ { name = \"Thornguard\", atk = 6 } ]\n"
                             "terrain = [ { name = \"Meadow\", food = 4 } ]\n");
    ASSERT_EQ(parent.run_zoredit("zoredit -C game APPLY zoril0.sve").status, 0);
    const line_case walk[] = {
        {"cd game && zoredit DIFF mod.toml", 1,
         "--- ZOR.EXE (now)\n+++ mod.toml\n"
         "units 1 \"Thornguard\": atk 0 -> 6\nterrain 1 \"Meadow\": food 3 -> 4\n",
         ""},
        {"cd game && zoredit IMPORT mod.toml", 0,
         "mod.toml: 2 values changed in 2 records; ZOR.EXE updated\n"
         "Backup of ZOR.EXE written to ZOR.BAK\n",
         ""},
        {"cd game && zoredit DIFF zoril0.sve", 1,
         "--- ZORIL0.SVE\n+++ ZOR.EXE (now)\nunits 1 \"Thornguard\": atk 0 -> 6\n", ""},
        {"cd game && zoredit APPLY zoril0.sve", 0, "ZORIL0.SVE: 1 value changed\n", ""},
        {"cd game && zoredit DIFF zoril0.sve", 0, "", ""},
    };
    expect_case_lines(parent, walk);
}

// IMPORT of several files: their values in one write of ZOR.EXE, the
// same bytes as importing them one after another, and one version in the
// history named with them all. Two files that set one value differently
// write nothing.
TEST(ShellCommandLine, ImportOfSeveralFilesWritesThemInOneWriteOrNamesTheirConflicts) {
    const game_parent parent;
    parent.folder.write_text("food.toml",
                             "format = 1\nterrain = [ { name = \"Meadow\", food = 4 } ]\n");
    parent.folder.write_text("same.toml", game_parent::mod_toml);
    parent.folder.write_text("atk7.toml",
                             "format = 1\n\nunits = [ { name = \"thornguard\", atk = 7 } ]\n");
    for (const char* folder : {"one_by_one", "fresh"}) {
        std::filesystem::create_directory(parent.folder / folder);
        std::filesystem::copy_file(parent.folder / "game/ZOR.EXE",
                                   parent.folder / (std::string(folder) + "/ZOR.EXE"));
    }
    ASSERT_EQ(parent.run_zoredit("zoredit -C one_by_one IMPORT ../mod.toml").status, 0);
    ASSERT_EQ(parent.run_zoredit("zoredit -C one_by_one IMPORT ../food.toml").status, 0);

    const line_case together[] = {
        {"zoredit -C game IMPORT ../mod.toml ../food.toml ../same.toml", 0,
         "mod.toml, food.toml, same.toml: 2 values changed in 2 records; game/ZOR.EXE "
         "updated\nBackup of game/ZOR.EXE written to game/ZOR.BAK\n",
         ""},
    };
    expect_case_lines(parent, together);
    EXPECT_EQ(parent.folder.read("game/ZOR.EXE"), parent.folder.read("one_by_one/ZOR.EXE"));
    EXPECT_EQ(parent.folder.read("game/ZOR.BAK"), parent.exe);
    std::istringstream history(parent.run_zoredit("zoredit -C game HISTORY").out);
    std::vector<std::string> versions;
    for (std::string line; std::getline(history, line);)
        if (!line.empty() && line[0] != '-')
            versions.push_back(line.substr(0, 3) + line.substr(21));
    EXPECT_EQ(versions, (std::vector<std::string>{
                            "2  IMPORT ../mod.toml ../food.toml ../same.toml: 2 values changed "
                            "(game/ZOR.EXE is this version now)",
                            "1  as zoredit first found it"}));

    // fresh/ is left as it was, byte for byte, ZOR.EXE and all.
    parent.folder.write_text("fresh/mod.toml", game_parent::mod_toml);
    parent.folder.write_text("fresh/atk7.toml", parent.folder.read_text("atk7.toml"));
    const auto fresh_before = files_under(parent.folder / "fresh");
    const line_case refused[] = {
        {"zoredit -C fresh IMPORT ../mod.toml ../food.toml ../atk7.toml", 1, "",
         "atk7.toml:3: units \"Thornguard\" atk 7 conflicts with mod.toml:2: atk 6\n"
         "1 conflict: fresh/ZOR.EXE not written\n"},
        {"zoredit -C fresh IMPORT - ../same.toml ../atk7.toml < mod.toml", 1, "",
         "atk7.toml:3: units \"Thornguard\" atk 7 conflicts with standard input:2: atk 6\n"
         "1 conflict: fresh/ZOR.EXE not written\n"},
        {"cd fresh && zoredit IMPORT mod.toml atk7.toml", 1, "",
         "atk7.toml:3: units \"Thornguard\" atk 7 conflicts with mod.toml:2: atk 6\n"
         "1 conflict: ZOR.EXE not written\n"},
        {"zoredit -C fresh IMPORT ../mod.toml zor.exe", 1, "",
         "Can not use ZOR.EXE for this parameter\n"},
        {"zoredit -C fresh IMPORT - ../food.toml - < mod.toml", 2, "",
         "zoredit: IMPORT reads standard input once; '-' may stand only once among its files\n"},
    };
    expect_case_lines(parent, refused);
    EXPECT_EQ(files_under(parent.folder / "fresh"), fresh_before);
    EXPECT_EQ(parent.folder.read("fresh/ZOR.EXE"), parent.exe);
}

}  // namespace
}  // namespace zor
