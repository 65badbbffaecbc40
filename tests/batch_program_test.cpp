// The real program in a game folder, standard input not a terminal: what
// it prints, what it leaves on disk and how it exits.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "files/game_program.h"
#include "files/text_dump.h"
#include "game_bytes.h"
#include "rules/rules_region.h"
#include "temp_folder.h"

namespace zor {
namespace {

using testing::game_folder;
using testing::program_result;

// The dump of the rules in the folder's ZOR.EXE, as zoredit should write it.
std::string expected_dump(const game_folder& game) {
    rules_model model;
    std::ostringstream out;
    // A fatal ASSERT can stand only in a function returning void, so this is an EXPECT: a failed
    // read marks the calling test as failed, but the function still goes on and returns the text
    // of whatever the model holds.
    EXPECT_TRUE(read_rules_region(model, game.folder / "ZOR.EXE"));
    return dump_text(model);
}

// A file that does not exist yet is created under the name exactly as typed. That is why the
// upper-case spelling is checked as absent, and why ZOR.EXE is compared byte for byte: a dump
// reads it and must leave it unchanged.
TEST(BatchProgram, DumpWritesTheTablesAndSaysWhere) {
    game_folder game;
    const program_result result = game.run_zoredit({"dump", "rules.txt"});
    EXPECT_EQ(result.output, "Dumped to rules.txt\n");
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(game.folder.read_text("rules.txt"), expected_dump(game));
    EXPECT_FALSE(game.folder.exists("RULES.TXT"));
    EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe);
}

TEST(BatchProgram, DumpReplacesAnExistingFileFoundIgnoringCaseAndNamesIt) {
    game_folder game;
    // The old file is filled with a character that is easy to spot. If the new dump is shorter and
    // the file was not cut to length, the leftover characters would make the comparison at the end
    // fail.
    game.folder.write_text("rules.txt", std::string(40000, '#'));
    const program_result result = game.run_zoredit({"DUMP", "RULES.TXT"});
    // The message gives the name found on disk, rules.txt, not the RULES.TXT that was typed.
    // Together with the check for a second file below, it shows that the existing file was reused.
    EXPECT_EQ(result.output, "Dumped to rules.txt\n");
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_FALSE(game.folder.exists("RULES.TXT"));
    EXPECT_EQ(game.folder.read_text("rules.txt"), expected_dump(game));
}

TEST(BatchProgram, SaveWritesTheRulesRegion) {
    game_folder game({"--offset", "151083"});
    // The offset given here must match the one the game folder was built with, because the saved
    // bytes are compared with the region cut from the made program at 151083. The mixed-case Save
    // shows that the keyword is matched ignoring case.
    const program_result result = game.run_zoredit({"151083", "Save", "my.dat"});
    EXPECT_EQ(result.output, "Data written to my.dat\n");
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(game.folder.read("my.dat"), testing::region_of(game.made_exe, 151083));
}

TEST(BatchProgram, FindsTheGameProgramUnderALowerCaseName) {
    game_folder game;
    std::filesystem::rename(game.folder / "ZOR.EXE", game.folder / "zor.exe");
    const program_result result = game.run_zoredit({"DUMP", "x.txt"});
    EXPECT_EQ(result.output, "Dumped to x.txt\n");
    EXPECT_EQ(result.exit_status, 0);
}

// The what text labels a failing case in the test log. The output is compared whole, so a case
// must give the exact text, including the blank line that ends the messages about a file.
struct stop_case {
    const char* what;
    std::vector<std::string> args;
    const char* output;
};

// Runs each case in a fresh game folder that also holds a folder SUB and a
// hard and a symbolic link to ZOR.EXE; every case must stop with exit
// status 1, print its text and leave the folder as it was.
void expect_stops(const std::vector<stop_case>& cases) {
    for (const auto& c : cases) {
        game_folder game;
        // These extra entries serve particular cases: SUB is the folder that LOAD refuses and the
        // detour in SUB/../Zor.Exe, and the two links reach the game program by other names. They
        // are created before the snapshot below, so they do not count as changes.
        std::filesystem::create_directory(game.folder / "SUB");
        std::filesystem::create_hard_link(game.folder / "ZOR.EXE", game.folder / "HARD.EXE");
        // The link target is relative, so it resolves against the folder holding the link and
        // keeps pointing at this game's own ZOR.EXE.
        std::filesystem::create_symlink("ZOR.EXE", game.folder / "SOFT.EXE");
        const auto before = game.folder.entries();

        const program_result result = game.run_zoredit(c.args);
        EXPECT_EQ(result.output, c.output) << c.what;
        EXPECT_EQ(result.exit_status, 1) << c.what;
        // The entries are only names, so this check catches a file created or removed but not one
        // rewritten in place. The next check compares the bytes of ZOR.EXE for that reason.
        EXPECT_EQ(game.folder.entries(), before) << c.what;
        EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe) << c.what;
    }
}

TEST(BatchProgram, EveryEarlyStopPrintsItsMessageAndWritesNothing) {
    // Names that exist are reported as they stand on disk, so the typed sub comes back as SUB,
    // while a path that is not found is repeated as typed. The device case must be refused for its
    // kind before data is written: on Linux a write to /dev/full would fail with a different
    // error, that no space is left.
    expect_stops({
        {"keyword alone", {"LOAD"}, "File name missing\n"},
        {"offset and keyword", {"151083", "load"}, "File name missing\n"},
        {"bare game program name", {"SAVE", "zor.exe"}, "Can not use ZOR.EXE for this parameter\n"},
        {"dump into a missing folder",
         {"DUMP", "missing/x.txt"},
         "missing/x.txt: No such file or directory\n\n"},
        {"save into a missing folder",
         {"SAVE", "missing/x.dat"},
         "missing/x.dat: No such file or directory\n\n"},
        {"load of a missing file",
         {"LOAD", "nothere.dat"},
         "nothere.dat: No such file or directory\n\n"},
        {"load of a folder", {"LOAD", "sub"}, "SUB: Is a directory\n\n"},
        {"dump into a device", {"DUMP", "/dev/full"}, "/dev/full: not a regular file\n\n"},
    });
}

// Without a terminal there are no keys to wait for: the editor must end,
// not spin on end-of-input for ever; it says so on standard error, so that
// `zoredit > out.txt` shows why.
TEST(BatchProgram, EditorWithoutTerminalEndsWithItsMessage) {
    const std::string needs_terminal =
        "zoredit: the editor needs a terminal; run it in one, or use a batch command (zoredit "
        "--help lists them)\n";
    game_folder game;
    // The LOAD case below needs a file that can really be loaded; otherwise the run would end with
    // a file error before reaching the editor. The test is abandoned if it cannot be made.
    ASSERT_EQ(game.run_zoredit({"SAVE", "my.dat"}).exit_status, 0);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"LOAD", "my.dat"}}) {
        std::vector<std::string> argv{ZOREDIT_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        // Each command line is run twice because one run cannot tell the streams apart. Here only
        // standard error is collected and must hold the message; the second run discards it and
        // must show nothing on standard output. The deadline of one minute bounds a run that would
        // otherwise wait for keys without end.
        const program_result on_error = testing::run_with_deadline(
            game.folder.path(), argv, std::chrono::minutes(1), testing::error_output::alone);
        EXPECT_EQ(on_error.output, needs_terminal);
        EXPECT_EQ(on_error.exit_status, 1);
        const program_result on_output = testing::run_with_deadline(
            game.folder.path(), argv, std::chrono::minutes(1), testing::error_output::discarded);
        EXPECT_EQ(on_output.output, "");
    }
}

TEST(BatchProgram, GameProgramReachedByAnotherPathIsNotOverwritten) {
    // The program must be recognised as the same file, not by comparing the typed word. For
    // example, hard.exe does not resemble ZOR.EXE at all, yet writing through the hard link would
    // change the same bytes. LOAD is refused in the same way as the two commands that write.
    expect_stops({
        {"through the current folder",
         {"DUMP", "./zor.exe"},
         "Can not use ZOR.EXE for this parameter\n"},
        {"through another folder",
         {"SAVE", "SUB/../Zor.Exe"},
         "Can not use ZOR.EXE for this parameter\n"},
        {"hard link", {"dump", "hard.exe"}, "Can not use ZOR.EXE for this parameter\n"},
        {"symbolic link", {"LOAD", "soft.exe"}, "Can not use ZOR.EXE for this parameter\n"},
    });
}

TEST(BatchProgram, GameProgramThatCannotBeUsedEndsTheRun) {
    struct case_t {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; each gets
        // the game folder it has to damage as its argument.
        void (*prepare)(game_folder& game);
        const char* output;
    };
    const case_t cases[] = {
        {"no game program",
         [](game_folder& game) { std::filesystem::remove(game.folder / "ZOR.EXE"); },
         "ZOR.EXE: No such file or directory\n\n"
         "run zoredit in the game's folder, the one that holds ZOR.EXE: cd there, or zoredit -C "
         "FOLDER\n"},
        {"no rules region",
         [](game_folder& game) { game.folder.write("ZOR.EXE", std::vector<std::uint8_t>(200000)); },
         "Could not locate tables\n"},
        {"rules region cut short",
         [](game_folder& game) {
             // 0x244E3 is 148707 in decimal. Cutting the file at that offset plus the region size
             // less one leaves a region that starts there one byte short, so the tables can still
             // be located but not read in full. This gives a different message from the case where
             // nothing is found.
             std::filesystem::resize_file(game.folder / "ZOR.EXE", 0x244E3 + rules_region_size - 1);
         },
         "ZOR.EXE: rules region is cut short\n\n"},
    };
    for (const auto& c : cases) {
        // Three kinds of damage times four command lines give twelve runs. The empty command line
        // would start the editor, which needs a terminal, yet the same message is expected: the
        // game program must be checked before the terminal is.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"DUMP", "x.txt"}, std::vector<std::string>{"SAVE", "x.dat"},
              std::vector<std::string>{"LOAD", "ZORIL0.SVE"}, std::vector<std::string>{}}) {
            game_folder game;
            c.prepare(game);
            // The snapshot is taken after the damage is done, so that a ZOR.EXE removed by the
            // case itself is not counted as a change made by the run.
            const auto before = game.folder.entries();
            const program_result result = game.run_zoredit(args);
            // The number of arguments in the label tells the editor run, with 0, from the batch
            // commands, with 2.
            EXPECT_EQ(result.output, c.output) << c.what << " " << args.size();
            EXPECT_EQ(result.exit_status, 1) << c.what;
            EXPECT_EQ(game.folder.entries(), before) << c.what;
        }
    }
}

// A saved game or a program given to IMPORT is named as what it is not,
// not as a parse error at its first byte.
TEST(BatchProgram, ImportOfAFileThatIsNoTextSaysSoAndWritesNothing) {
    game_folder game;
    // A copy under another name is a separate file from the game program, so it has to be refused
    // for its contents and not for being ZOR.EXE. The saved game is already in the made folder.
    game.folder.write("ZOR.BIN", game.folder.read("ZOR.EXE"));
    for (const char* name : {"ZORIL0.SVE", "ZOR.BIN"}) {
        const auto before = game.folder.entries();
        const std::vector<std::uint8_t> exe = game.folder.read("ZOR.EXE");
        const program_result result = game.run_zoredit({"IMPORT", name});
        EXPECT_EQ(result.output, std::string(name) +
                                     ": not a rules text (it holds bytes no text holds); IMPORT "
                                     "reads the text EXPORT writes\n\n")
            << name;
        EXPECT_EQ(result.exit_status, 1) << name;
        EXPECT_EQ(game.folder.entries(), before) << name;
        EXPECT_EQ(game.folder.read("ZOR.EXE"), exe) << name;
    }
}

// The history commands find ZOR.EXE as the others do, and say as much
// where it is missing.
TEST(BatchProgram, HistoryCommandsWithoutTheGameProgramGiveTheGameFolderHint) {
    // RESTORE and DIFF name a version although zoredit has not yet written a history in this
    // folder. The missing ZOR.EXE must be reported first, and the unchanged entries show that no
    // history file is started on the way.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"HISTORY"}, std::vector<std::string>{"UNDO"},
          std::vector<std::string>{"REDO"}, std::vector<std::string>{"RESTORE", "@1"},
          std::vector<std::string>{"DIFF", "@1"}}) {
        game_folder game;
        std::filesystem::remove(game.folder / "ZOR.EXE");
        const auto before = game.folder.entries();
        const program_result result = game.run_zoredit(args);
        EXPECT_EQ(result.output,
                  "ZOR.EXE: No such file or directory\n\n"
                  "run zoredit in the game's folder, the one that holds ZOR.EXE: cd there, or "
                  "zoredit -C FOLDER\n")
            << args.front();
        // Any nonzero status passes here, unlike the tests above that insist on 1, so a command
        // may keep its own code for failure.
        EXPECT_NE(result.exit_status, 0) << args.front();
        EXPECT_EQ(game.folder.entries(), before) << args.front();
    }
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

using testing::game_folder;
using testing::program_result;

TEST(BatchProgram, DumpToAHyphenWritesTheReportOnStandardOutput) {
    game_folder game;
    // The piped output must equal the file that a second run writes, character for character. A
    // status line mixed into it would break a program reading the report from a pipe.
    const program_result piped = game.run_zoredit({"DUMP", "-"});
    EXPECT_EQ(piped.exit_status, 0);
    ASSERT_EQ(game.run_zoredit({"DUMP", "rules.txt"}).exit_status, 0);
    EXPECT_EQ(piped.output, game.folder.read_text("rules.txt")) << "no \"Dumped to\" line either";
    EXPECT_FALSE(game.folder.exists("-"));
}

TEST(BatchProgram, RulesAtAnUnusualPlaceAreHintedAtAndTheHintWorks) {
    game_folder game({"--offset", "123457"});
    // The first run must not go ahead with the place it found by searching: it stops with status 1
    // and prints the number. The second run passes that number, 123457, as its first word, which
    // proves that the suggested command works as printed.
    const program_result lost = game.run_zoredit({"DUMP", "x.txt"});
    EXPECT_EQ(lost.exit_status, 1);
    EXPECT_EQ(lost.output,
              "Could not locate tables\n"
              "The rules seem to be at offset 123457; try: zoredit 123457\n");
    EXPECT_FALSE(game.folder.exists("X.TXT"));
    const program_result hinted = game.run_zoredit({"123457", "DUMP", "x.txt"});
    EXPECT_EQ(hinted.exit_status, 0) << hinted.output;
    EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe);
}

// The outcome is what the command line's rules give; the words it leaves
// unused are named besides (standard error is collected after standard
// output here, in the order written).
TEST(BatchProgram, TellsWhichWordsItDidNotUse) {
    game_folder game;
    struct unused_case {
        std::vector<std::string> args;
        int status;
        std::string output;
        bool dumped;  // X.TXT written
    };
    // A surplus word after the file name brings a notice but leaves the status at 0, since the
    // command itself is complete. A bad word where an offset or command is expected gives status 2
    // and nothing runs: 0x244E3 is not read as hexadecimal, and 0 is below the lowest offset.
    const unused_case cases[] = {
        {{"DUMP", "x.txt", "extra"}, 0, "zoredit: ignoring 'extra'\nDumped to x.txt\n", true},
        {{"151083", "dump", "x.txt", "one", "two"},
         0,
         "zoredit: ignoring 'one'\nzoredit: ignoring 'two'\nDumped to x.txt\n",
         true},
        // A word where a command word may stand that is none: refused,
        // nothing run and no editor.
        {{"0x244E3", "DUMP", "x.txt"},
         2,
         "zoredit: '0x244E3' is not an offset: offsets are decimal numbers (zoredit --help lists "
         "the commands)\n",
         false},
        {{"0", "DUMP", "x.txt"},
         2,
         "zoredit: '0' is not an offset: offsets are 1 or more (zoredit --help lists the "
         "commands)\n",
         false},
        {{"abc"}, 2, "zoredit: 'abc' is not a command (zoredit --help lists them)\n", false},
        {{"export", "x.txt", "extra"}, 0, "zoredit: ignoring 'extra'\nExported to x.txt\n", true},
    };
    for (const unused_case& c : cases) {
        // The cases share one game folder, so a file left by the case before would make the check
        // for x.txt meaningless. Removing a file that is not there is no error.
        std::filesystem::remove(game.file("x.txt"));
        const program_result result = game.run_zoredit(c.args);
        EXPECT_EQ(result.exit_status, c.status) << c.args[0];
        EXPECT_EQ(result.output, c.output) << c.args[0];
        EXPECT_EQ(game.folder.exists("x.txt"), c.dumped) << c.args[0];
    }
}

TEST(BatchProgram, HelpAndVersionAnswerAsOptionsOnly) {
    game_folder game;
    struct help_case {
        std::vector<std::string> args;
        int status;
        std::string begins;
    };
    // Each text is just the start of the expected output, because the rest, such as the build
    // details after the version, may differ. With -h before DUMP the help is given instead of
    // running the command. Options are matched by case, unlike command words, so --HELP is refused
    // with status 2.
    const help_case cases[] = {
        {{"--help"}, 0, "Usage: zoredit [-C DIR] [offset] [DUMP file | SAVE file | LOAD file]\n"},
        {{"-h", "DUMP", "x.txt"}, 0, "Usage: zoredit"},
        {{"--version"}, 0, "zoredit 1.2\nbuilt with "},
        // As options they answer before the command word too; in another
        // case they are no option at all.
        {{"151083", "--help"}, 0, "Usage: zoredit"},
        {{"--HELP"}, 2, "zoredit: unknown option '--HELP'"},
    };
    for (const help_case& c : cases) {
        const program_result result = game.run_zoredit(c.args);
        EXPECT_EQ(result.exit_status, c.status) << c.args[0];
        // When the output is shorter than the expected start, substr returns what there is, so the
        // comparison fails cleanly and the whole output is shown.
        EXPECT_EQ(result.output.substr(0, c.begins.size()), c.begins) << result.output;
    }
    // The usage text is checked by fragments, so its wording and layout may change as long as
    // these commands, file names and rules are still mentioned. A new command needs its fragment
    // added here to be covered.
    const std::string usage = game.run_zoredit({"--help"}).output;
    for (const char* word :
         {"DUMP file", "SAVE file", "LOAD file", "offset", "F10", "ZOR.BAK", "Exit status",
          "HISTORY [save]", "UNDO [save]", "DIFF @N", "ZOREDIT.HIS", "-C DIR, --directory DIR",
          "(\"-\": standard input)", "of a saved game, the unit values APPLY would change",
          "is refused (exit 2)", "EXPORT --changes [base] file", "unless --ignore-was"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
    EXPECT_FALSE(game.folder.exists("X.TXT"));
}

}  // namespace
}  // namespace zor
