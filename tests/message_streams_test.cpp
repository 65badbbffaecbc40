// Where each word of a batch run goes: results on standard output, every
// failure on standard error; a file error ends with the empty line the
// game's own messages had, every other message with one line break.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game_bytes.h"
#include "shell/program.h"
#include "temp_folder.h"

namespace zor {
namespace {

// One command line and what it must leave behind: the exit status and the whole text of each
// stream. An empty string is a claim too: nothing at all may be written there.
struct stream_case {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
};

// The editor must never start in these runs.
int no_editor(session&) {
    // ADD_FAILURE marks the test as failed but does not stop it, so a status still has to be
    // returned; 99 is one that no case expects.
    ADD_FAILURE() << "the editor started";
    return 99;
}

// Runs the cases in order in one folder, and what a run writes stays there for the next, so a case
// may lean on an earlier one. Moving or dropping a case can change what later ones should expect.
void expect_streams(const testing::game_folder& game, const std::vector<stream_case>& cases) {
    // The cases name their files without a path, so the game's folder has to be the current one
    // before the first run.
    testing::current_folder inside(game.folder.path());
    for (const stream_case& c : cases) {
        std::string line;
        // Joins the words for the failure messages, each with a space before it: {"DUMP",
        // "rules.txt"} gives " DUMP rules.txt".
        for (const std::string& word : c.args) line += " " + word;
        std::ostringstream out;
        std::ostringstream err;
        // Both streams are new for each case, so text left by one run cannot count for another.
        // These are EXPECT checks, so one wrong case does not hide the results of those after it.
        EXPECT_EQ(run_program(c.args, out, no_editor, err), c.status) << line;
        EXPECT_EQ(out.str(), c.out) << line;
        EXPECT_EQ(err.str(), c.err) << line;
    }
}

// SAVE and EXPORT come early because DIFF MY.DAT and IMPORT MOD.TOML read what they wrote. Those
// later cases spell the names in capitals, and the IMPORT message must still give the file's own
// spelling, mod.toml.
TEST(MessageStreams, ResultsGoToStandardOutputAndFailuresToStandardError) {
    testing::game_folder game(0x244E3, 1);
    // Five bytes, the count the LOAD message has to give beside the 4768 it wants.
    game.folder.write_text("SHORT.DAT", "Deser");
    game.folder.write_text("BAD.TOML",
                           "format = 1\nterrain = [ { name = \"Meadow\", food = 120 } ]\n");
    game.folder.write("NUL.BIN", std::vector<std::uint8_t>(100, 0));
    // The status differs by command as well as by stream: a missing file gives 1 from HISTORY but
    // 2 from DIFF, where 0 means that nothing differed. A command line that is refused gives 2 as
    // well.
    const std::vector<stream_case> cases = {
        {{"DUMP", "rules.txt"}, 0, "Dumped to rules.txt\n", ""},
        {{"SAVE", "my.dat"}, 0, "Data written to my.dat\n", ""},
        {{"EXPORT", "mod.toml"}, 0, "Exported to mod.toml\n", ""},
        {{"DUMP", "MISSING/X.TXT"}, 1, "", "MISSING/X.TXT: No such file or directory\n\n"},
        {{"SAVE", "ZOR.BAK"},
         1,
         "",
         "ZOR.BAK: a name ending in .BAK is kept for zoredit's backups; name another file\n\n"},
        {{"EXPORT", "ZOR.EXE"}, 1, "", "Can not use ZOR.EXE for this parameter\n"},
        {{"DUMP"}, 1, "", "File name missing\n"},
        {{"LOAD", "SHORT.DAT"},
         1,
         "",
         "SHORT.DAT: a rules data file holds 4768 bytes, this one 5; nothing was loaded\n\n"},
        {{"IMPORT", "BAD.TOML"},
         1,
         "",
         "BAD.TOML:2: terrain \"Meadow\": food 120 is above 99\nBAD.TOML: ZOR.EXE not written\n"},
        {{"IMPORT", "MOD.TOML"}, 0, "mod.toml: no changes; ZOR.EXE not written\n", ""},
        {{"DIFF", "NOPE"}, 2, "", "NOPE: No such file or directory\n\n"},
        {{"DIFF", "NUL.BIN"},
         2,
         "",
         "NUL.BIN: no rules found (not a rules text, a rules data file, a game program or a "
         "saved game)\n\n"},
        {{"DIFF", "MY.DAT"}, 0, "", ""},
        {{"HISTORY"}, 0, "ZOR.EXE: no versions kept in ZOREDIT.HIS\n", ""},
        {{"HISTORY", "NOPE.SVE"}, 1, "", "NOPE.SVE: No such file or directory\n\n"},
        {{"UNDO"}, 1, "", "ZOR.EXE: nothing to undo in ZOREDIT.HIS\n"},
        {{"REDO"}, 1, "", "ZOR.EXE: nothing to redo in ZOREDIT.HIS\n"},
        {{"RESTORE"},
         1,
         "",
         "RESTORE takes a version's number, as HISTORY lists them: zoredit RESTORE @2\n"},
        {{"RESTORE", "@9"}, 1, "", "ZOREDIT.HIS: no version @9 of ZOR.EXE\n\n"},
        {{"DIFF", "@-1"}, 2, "", "ZOREDIT.HIS: no version @-1 of ZOR.EXE\n\n"},
        // A command line it cannot take: refused before anything is read.
        {{"histroy"},
         2,
         "",
         "zoredit: 'histroy' is not a command; did you mean HISTORY? (zoredit --help lists "
         "them)\n"},
        {{"help"}, 2, "", "zoredit: 'help' is not a command (zoredit --help lists them)\n"},
        {{"EXPROT", "mod2.toml"},
         2,
         "",
         "zoredit: 'EXPROT' is not a command; did you mean EXPORT? (zoredit --help lists them)\n"},
        {{"0x244E3", "DUMP", "o.txt"},
         2,
         "",
         "zoredit: '0x244E3' is not an offset: offsets are decimal numbers (zoredit --help lists "
         "the commands)\n"},
        {{"151083", "dmup", "o.txt"},
         2,
         "",
         "zoredit: 'dmup' is not a command; did you mean DUMP? (zoredit --help lists them)\n"},
        {{"HISTORY", "ZORIL0.SVE", "extra"},
         2,
         "",
         "zoredit: HISTORY takes one saved game at most; 'extra' is one word too many\n"},
        {{"UNDO", "ZORIL0.SVE", "extra"},
         2,
         "",
         "zoredit: UNDO takes one saved game at most; 'extra' is one word too many\n"},
    };
    expect_streams(game, cases);
    // The game program must still hold the bytes it was made with, after an IMPORT that was
    // refused and one that found nothing to change.
    EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe);
    // Two of the refused command lines name o.txt as their output; if it exists, a command ran in
    // spite of the refusal.
    EXPECT_FALSE(std::filesystem::exists(game.folder / "o.txt"));
    // The same check for the misspelt EXPORT: suggesting the right command must not run it.
    EXPECT_FALSE(std::filesystem::exists(game.folder / "mod2.toml"));
}

TEST(MessageStreams, ApplyTellsEachSavedGameItDidOnStandardOutputAndTheOthersOnStandardError) {
    testing::game_folder game;
    // At 100 bytes it is under the 9920 that the refusal below mentions.
    game.folder.write("SHORT.SVE", std::vector<std::uint8_t>(100, 0));
    {
        // The fixture's saved game made to match ZOR.EXE first, so that
        // the lines below do not depend on how far apart they were.
        testing::current_folder inside(game.folder.path());
        std::ostringstream out;
        std::ostringstream err;
        // This run's own output is not compared, since it depends on what had to change. It must
        // succeed, though: without it the "already matches" lines below mean nothing, so the test
        // stops here.
        ASSERT_EQ(run_program({"APPLY", "ZORIL0.SVE"}, out, no_editor, err), 0) << err.str();
    }
    // The saved game is named twice, in two spellings, and is told once for each under the name
    // ZORIL0.SVE. The bad file between them does not stop the third word from being handled, but
    // it makes the status of the whole run 1.
    expect_streams(
        game, {
                  {{"APPLY", "zoril0.sve", "SHORT.SVE", "ZORIL0.SVE"},
                   1,
                   "ZORIL0.SVE: already matches ZOR.EXE\n"
                   "ZORIL0.SVE: already matches ZOR.EXE\n",
                   "SHORT.SVE: not a saved game (shorter than 9920 bytes)\n"},
                  {{"APPLY", "ZOR.EXE"}, 1, "", "ZOR.EXE: the game program, not a saved game\n"},
              });
}

TEST(MessageStreams, AGameProgramThatCannotBeUsedIsToldOnStandardError) {
    testing::game_folder game(0x244E3, 1);
    // The program file is there and can be read, but with one value repeated 5000 times it has no
    // tables to find.
    game.folder.write("ZOR.EXE", std::vector<std::uint8_t>(5000, 0x11));
    expect_streams(game, {
                             {{"DUMP", "rules.txt"}, 1, "", "Could not locate tables\n"},
                             {{"DUMP", "-"}, 1, "", "Could not locate tables\n"},
                         });
    // From here on the file is missing instead of unusable, which calls for another message.
    std::filesystem::remove(game.folder / "ZOR.EXE");
    // The cases keep only a pointer to this text, so the string has to live until expect_streams
    // returns.
    const std::string nowhere =
        "ZOR.EXE: No such file or directory\n\nrun zoredit in the game's folder, the one that "
        "holds ZOR.EXE: cd there, or zoredit -C FOLDER\n";
    expect_streams(game, {
                             {{"EXPORT", "-"}, 1, "", nowhere.c_str()},
                             {{"SAVE", "x.dat"}, 1, "", nowhere.c_str()},
                         });
    // A folder below that holds a game (in any case of its name) is named;
    // the first in byte order of two.
    std::filesystem::create_directories(game.folder / "b-game");
    // Made after b-game on purpose: the hint must follow the order of the names, not the order in
    // which the folders were made.
    std::filesystem::create_directories(game.folder / "a-game");
    // Its name sorts before both others, but it holds no game, so the hint must pass over it.
    std::filesystem::create_directories(game.folder / "0-empty");
    game.folder.write("b-game/ZOR.EXE", game.made_exe);
    game.folder.write("a-game/zor.exe", game.made_exe);
    // The second case looks inside 0-empty, which has no game folder below it, so the general
    // advice comes back; a-game, beside it, is not offered.
    expect_streams(game, {
                             {{"SAVE", "x.dat"},
                              1,
                              "",
                              "ZOR.EXE: No such file or directory\n\nrun zoredit in the game's "
                              "folder: zoredit -C a-game\n"},
                             {{"-C", "0-empty", "DUMP", "x.txt"},
                              1,
                              "",
                              "0-empty/ZOR.EXE: No such file or directory\n\n"
                              "run zoredit in the game's folder, the one that holds ZOR.EXE: cd "
                              "there, or zoredit -C FOLDER\n"},
                         });
}

}  // namespace
}  // namespace zor
