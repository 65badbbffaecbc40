// Mods as changes, run as the real program in generated game folders:
// EXPORT --changes from each kind of base, IMPORT of the file into another
// game, and a value that game changed too.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game_bytes.h"
#include "temp_folder.h"

namespace zor {
namespace {

using testing::game_folder;
using testing::program_result;

// Three values in two records, which is where the counts in the expected messages below come from.
// A fresh game has atk 0, def 1 and food 3, so each of the three really differs; a value equal to
// the game's own would drop out of the counts.
const std::string mod_values =
    "format = 1\n"
    "units = [ { name = \"Thornguard\", atk = 6, def = 3 } ]\n"
    "terrain = [ { name = \"Meadow\", food = 4 } ]\n";

// What the changes are, as DIFF lists them in a fresh game.
const std::string mod_lines =
    "units 1 \"Thornguard\": atk 0 -> 6\n"
    "units 1 \"Thornguard\": def 1 -> 3\n"
    "terrain 1 \"Meadow\": food 3 -> 4\n";

// Every file of the folder, and its bytes.
std::map<std::string, std::vector<std::uint8_t>> folder_bytes(const game_folder& game) {
    // Comparing two of these maps catches a file added, removed or rewritten, which a comparison
    // of the names alone would not.
    std::map<std::string, std::vector<std::uint8_t>> files;
    for (const std::string& name : game.folder.entries()) files[name] = game.folder.read(name);
    return files;
}

// A game whose first three values were changed by IMPORT, keeping in it
// what the bases are made of: the rules before, as a rules text, a SAVE
// file and a game program.
struct edited_game {
    // The order matters: the rules text, the SAVE file and the copy of the program are taken
    // before the IMPORT, so they hold the old values. The IMPORT then changes ZOR.EXE and leaves
    // the history and ZOR.BAK, which serve as further bases.
    edited_game() {
        EXPECT_EQ(game.run_zoredit({"EXPORT", "orig.toml"}).exit_status, 0);
        EXPECT_EQ(game.run_zoredit({"SAVE", "orig.dat"}).exit_status, 0);
        std::filesystem::copy_file(game.file("ZOR.EXE"), game.file("ORIG.EXE"));
        game.folder.write_text("edit.toml", mod_values);
        EXPECT_EQ(game.run_zoredit({"IMPORT", "edit.toml"}).exit_status, 0);
    }
    // Although it is declared below the constructor, this member is built before the constructor's
    // body runs, so the commands there already have a folder to work in.
    game_folder game;
};

TEST(ChangesCommands, ChangesExportedFromOneGameMakeAFreshOneTheSame) {
    edited_game edited;
    const program_result exported = edited.game.run_zoredit({"EXPORT", "--changes", "mod.toml"});
    // The expected text stops after the comma, and only that much of the output is compared; the
    // rest of the description of version 1 is left open.
    const std::string said =
        "Exported to mod.toml: 3 values in 2 records differ from version 1 (as zoredit first "
        "found it, ";
    EXPECT_EQ(exported.output.substr(0, said.size()), said) << exported.output;
    EXPECT_EQ(exported.exit_status, 0);

    game_folder fresh;
    std::filesystem::copy_file(edited.game.file("mod.toml"), fresh.file("mod.toml"));
    // DIFF given a folder compares with the game in it. Its status is 1 when values differ and 0
    // when none do, so this run shows that the two games are unlike before the import, and the
    // last one that they are alike after it.
    const program_result before = fresh.run_zoredit({"DIFF", edited.game.path().string()});
    EXPECT_EQ(before.exit_status, 1) << before.output;
    const program_result preview = fresh.run_zoredit({"DIFF", "mod.toml"});
    // DIFF also accepts the changes file itself, as a preview of what IMPORT would do. The lines
    // run from the fresh game's values to the file's, for example atk 0 -> 6.
    EXPECT_EQ(preview.output, "--- ZOR.EXE (now)\n+++ mod.toml\n" + mod_lines);
    EXPECT_EQ(preview.exit_status, 1);
    const program_result imported = fresh.run_zoredit({"IMPORT", "mod.toml"});
    EXPECT_EQ(imported.output,
              "mod.toml: 3 values changed in 2 records; ZOR.EXE updated\n"
              "Backup of ZOR.EXE written to ZOR.BAK\n");
    EXPECT_EQ(imported.exit_status, 0);
    const program_result after = fresh.run_zoredit({"DIFF", edited.game.path().string()});
    EXPECT_EQ(after.output, "");
    EXPECT_EQ(after.exit_status, 0);
}

// The base is a list of words because it is spliced into the command line between the option and
// the file name.
struct base_case {
    const char* what;
    std::vector<std::string> base;  // the words between --changes and the file
    std::string from;               // how the output names the base
};

// Each base the changes are counted from leaves a file that makes a fresh
// game the edited one.
TEST(ChangesCommands, EveryKindOfBaseGivesTheSameChanges) {
    edited_game edited;
    // The second game's folder lies beside the edited game's folder, not in it, so it is not
    // removed with that game and needs the explicit removal at the end of the test. Its ZOR.EXE is
    // the unedited copy.
    const std::string other_folder = edited.game.path().string() + "-other";
    std::filesystem::create_directory(other_folder);
    std::filesystem::copy_file(edited.game.file("ORIG.EXE"), other_folder + "/ZOR.EXE");
    // The single IMPORT made version 2 out of version 1, so @1 and @-1, one step back from the
    // present, name the same rules. Files are found ignoring case but reported as on disk:
    // ORIG.DAT gives orig.dat, and zor.bak gives ZOR.BAK. The closing newline in most of the names
    // makes sure nothing follows them.
    const base_case cases[] = {
        {"a version", {"@1"}, "version 1 (as zoredit first found it, "},
        {"the version ZOR.EXE was made from", {"@-1"}, "version 1 (as zoredit first found it, "},
        {"a rules text", {"orig.toml"}, "orig.toml\n"},
        {"a SAVE file", {"ORIG.DAT"}, "orig.dat\n"},
        {"another game program", {"orig.exe"}, "ORIG.EXE\n"},
        {"another game's folder", {other_folder}, other_folder + "/ZOR.EXE\n"},
        {"the backup", {"zor.bak"}, "ZOR.BAK\n"},
    };
    for (const base_case& c : cases) {
        std::vector<std::string> args{"EXPORT", "--changes"};
        args.insert(args.end(), c.base.begin(), c.base.end());
        args.push_back("mod.toml");
        const program_result exported = edited.game.run_zoredit(args);
        EXPECT_EQ(exported.exit_status, 0) << c.what << ": " << exported.output;
        const std::string said = "Exported to mod.toml: 3 values in 2 records differ from ";
        EXPECT_EQ(exported.output.substr(0, said.size()), said) << c.what;
        // The search begins after the fixed text, so that a match can come only from the part that
        // names the base.
        EXPECT_NE(exported.output.find(c.from, said.size()), std::string::npos)
            << c.what << ": " << exported.output;

        // A new game is needed for each base: after one import the values would already be in
        // place, and a faulty file from a later base could pass unnoticed.
        game_folder fresh;
        std::filesystem::copy_file(edited.game.file("mod.toml"), fresh.file("mod.toml"));
        EXPECT_EQ(fresh.run_zoredit({"IMPORT", "mod.toml"}).exit_status, 0) << c.what;
        const program_result same = fresh.run_zoredit({"DIFF", edited.game.path().string()});
        EXPECT_EQ(same.output, "") << c.what;
        EXPECT_EQ(same.exit_status, 0) << c.what;
    }
    std::filesystem::remove_all(other_folder);
}

// The default base is the oldest version the history keeps; without a
// history, ZOR.BAK; with neither, ZOR.EXE itself, which zoredit never wrote.
TEST(ChangesCommands, TheDefaultBaseIsTheHistorysOldestElseTheBackupElseNothing) {
    edited_game edited;
    // Without the history the backup left by the IMPORT is next in line. It holds the rules from
    // before that import, so the same three values are counted.
    std::filesystem::remove(edited.game.file("ZOREDIT.HIS"));
    const program_result from_backup = edited.game.run_zoredit({"EXPORT", "--changes", "mod.toml"});
    EXPECT_EQ(from_backup.output,
              "Exported to mod.toml: 3 values in 2 records differ from ZOR.BAK\n");
    EXPECT_EQ(from_backup.exit_status, 0);

    // This game has neither history nor backup, so ZOR.EXE is compared with itself. The result is
    // still a complete file with its format line and a remark, and importing it must succeed
    // without writing ZOR.EXE.
    game_folder untouched;
    const program_result none = untouched.run_zoredit({"EXPORT", "--changes", "mod.toml"});
    EXPECT_EQ(none.output,
              "Exported to mod.toml: no value differs from ZOR.EXE (zoredit has not written it)\n");
    EXPECT_EQ(none.exit_status, 0);
    const std::string text = untouched.folder.read_text("mod.toml");
    EXPECT_NE(text.find("\nformat = 1\n\n# No value differs.\n"), std::string::npos) << text;
    const program_result imported = untouched.run_zoredit({"IMPORT", "mod.toml"});
    EXPECT_EQ(imported.output, "mod.toml: no changes; ZOR.EXE not written\n");
    EXPECT_EQ(untouched.folder.read("ZOR.EXE"), untouched.made_exe);
}

// With -C, the file written and its base are named from where zoredit
// was started.
TEST(ChangesCommands, WithAFolderTheFilesAreNamedFromWhereZoreditStarted) {
    edited_game edited;
    std::filesystem::remove(edited.game.file("ZOREDIT.HIS"));
    // Only the last part of the path is passed to -C, and zoredit is started in the parent folder.
    // The messages must therefore read folder/mod.toml and folder/ZOR.BAK, names that work from
    // where the user stands, while the file itself lands in the game folder.
    const std::string folder = edited.game.path().filename().string();
    const program_result exported =
        testing::run_in_folder(edited.game.path().parent_path().string(), ZOREDIT_BINARY,
                               {"-C", folder, "EXPORT", "--changes", "mod.toml"});
    EXPECT_EQ(exported.output, "Exported to " + folder +
                                   "/mod.toml: 3 values in 2 records differ from " + folder +
                                   "/ZOR.BAK\n");
    EXPECT_EQ(exported.exit_status, 0);
    EXPECT_TRUE(edited.game.folder.exists("mod.toml"));
}

TEST(ChangesCommands, ABaseThatIsNoneIsRefusedAndNothingIsWritten) {
    edited_game edited;
    // Three ways to fail: a file of the wrong kind, a version the history does not hold, and a
    // file that does not exist. The first two are reported under the name of the file on disk,
    // such as ZORIL0.SVE for the typed zoril0.sve.
    const struct {
        std::string base;
        std::string output;
    } cases[] = {
        {"zoril0.sve",
         "ZORIL0.SVE: a saved game holds only unit values, no base for the rest; name a version "
         "(@N), a rules text, a SAVE file or a game program\n\n"},
        {"@9", "ZOREDIT.HIS: no version @9 of ZOR.EXE\n\n"},
        {"missing.toml", "missing.toml: No such file or directory\n\n"},
    };
    for (const auto& c : cases) {
        // The bytes are compared as well as the names, so a refused export may not touch ZOR.EXE
        // or the history either.
        const auto before = folder_bytes(edited.game);
        const program_result result =
            edited.game.run_zoredit({"EXPORT", "--changes", c.base, "mod.toml"});
        EXPECT_EQ(result.output, c.output) << c.base;
        EXPECT_EQ(result.exit_status, 1) << c.base;
        EXPECT_EQ(folder_bytes(edited.game), before) << c.base;
    }
    // A version alone is a base whose file was forgotten: no file "@1".
    const auto before = folder_bytes(edited.game);
    const program_result forgotten = edited.game.run_zoredit({"EXPORT", "--changes", "@1"});
    EXPECT_EQ(forgotten.output, "File name missing\n");
    EXPECT_EQ(forgotten.exit_status, 1);
    EXPECT_EQ(folder_bytes(edited.game), before);
}

TEST(ChangesCommands, ToStandardOutputTheFileItselfIsPrinted) {
    edited_game edited;
    ASSERT_EQ(edited.game.run_zoredit({"EXPORT", "--changes", "mod.toml"}).exit_status, 0);
    // The output must match the file written just before, so nothing but the file's own text may
    // be printed. Each record carries the base's values under was, here atk 0 and def 1, and
    // IMPORT uses them to detect conflicts.
    const program_result printed = edited.game.run_zoredit({"EXPORT", "--changes", "-"});
    EXPECT_EQ(printed.output, edited.game.folder.read_text("mod.toml"));
    EXPECT_EQ(printed.exit_status, 0);
    EXPECT_NE(printed.output.find("  { name = \"Thornguard\", atk = 6, def = 3, was = { atk = 0, "
                                  "def = 1 } },\n"),
              std::string::npos)
        << printed.output;
}

// A value the other game changed too is a conflict (its own, or with
// another file's); --ignore-was takes the file's values all the same.
TEST(ChangesCommands, AValueTheGameChangedTooIsAConflictUnlessIgnoreWas) {
    edited_game edited;
    ASSERT_EQ(edited.game.run_zoredit({"EXPORT", "--changes", "mod.toml"}).exit_status, 0);
    game_folder other;
    std::filesystem::copy_file(edited.game.file("mod.toml"), other.file("mod.toml"));
    // This game now has atk 5, which is neither the 0 that mod.toml records as the old value nor
    // the 6 it wants, so atk conflicts. Its def is still 1, as recorded, so def can be taken
    // without one.
    other.folder.write_text("own.toml",
                            "format = 1\nunits = [ { name = \"Thornguard\", atk = 5 } ]\n");
    ASSERT_EQ(other.run_zoredit({"IMPORT", "own.toml"}).exit_status, 0);
    // This file records no old value, so its def 4 raises no conflict with the game. It does clash
    // with the def 3 of mod.toml when both files are imported together.
    other.folder.write_text("c.toml",
                            "format = 1\nunits = [ { name = \"Thornguard\", def = 4 } ]\n");
    const auto before = folder_bytes(other);

    const struct {
        std::vector<std::string> args;
        std::string output;
    } refused[] = {
        {{"IMPORT", "mod.toml"},
         "mod.toml:16: units \"Thornguard\" atk 6 (was 0) conflicts with ZOR.EXE: atk 5\n"
         "1 conflict: ZOR.EXE not written\n"
         "IMPORT --ignore-was takes the files' values where ZOR.EXE changed them too\n"},
        {{"IMPORT", "mod.toml", "c.toml"},
         "mod.toml:16: units \"Thornguard\" atk 6 (was 0) conflicts with ZOR.EXE: atk 5\n"
         "c.toml:2: units \"Thornguard\" def 4 conflicts with mod.toml:16: def 3\n"
         "2 conflicts: ZOR.EXE not written\n"
         "IMPORT --ignore-was takes the files' values where ZOR.EXE changed them too\n"},
        // Between files, --ignore-was settles nothing.
        {{"IMPORT", "--ignore-was", "mod.toml", "c.toml"},
         "c.toml:2: units \"Thornguard\" def 4 conflicts with mod.toml:16: def 3\n"
         "1 conflict: ZOR.EXE not written\n"},
    };
    // One conflict refuses the whole import, including the values that had none, so the folder
    // must stay byte for byte the same. The cases can share one game for that reason.
    for (const auto& c : refused) {
        const program_result result = other.run_zoredit(c.args);
        EXPECT_EQ(result.output, c.output) << c.args.back();
        EXPECT_EQ(result.exit_status, 1) << c.args.back();
        EXPECT_EQ(folder_bytes(other), before) << c.args.back();
    }

    const program_result taken = other.run_zoredit({"IMPORT", "--ignore-was", "mod.toml"});
    // The counted changes are atk 5 to 6, def 1 to 3 and food 3 to 4. No backup line is expected
    // this time, as the game program was already written by the import of own.toml.
    EXPECT_EQ(taken.output, "mod.toml: 3 values changed in 2 records; ZOR.EXE updated\n");
    EXPECT_EQ(taken.exit_status, 0);
    const program_result same = other.run_zoredit({"DIFF", edited.game.path().string()});
    EXPECT_EQ(same.output, "");
    EXPECT_EQ(same.exit_status, 0);
}

}  // namespace
}  // namespace zor
