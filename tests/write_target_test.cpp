// Which files zoredit may write into, for each way of writing: the one
// decision that DUMP, SAVE, EXPORT, APPLY and the Saved Game item share.

#include "files/write_target.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "files/game_program.h"
#include "files/text_dump.h"
#include "fixture/fixture.h"
#include "rules/rules_text_write.h"
#include "shell/words.h"
#include "temp_folder.h"

namespace zor {
namespace {

// The braces make the shift 64-bit: 100 << 30 is 107374182400, more than a 32-bit int holds. The
// BIG.SVE row expects that number in its message.
constexpr std::int64_t hundred_gigabytes = std::int64_t{100} << 30;

// A game folder with every kind of file a player keeps beside the game,
// made the way zoredit and the game make them.
struct crowded_folder {
    testing::temp_folder folder;
    // Set last in the constructor, once the folder is filled, because the tests pass relative
    // names that must resolve inside it. Members are destroyed in reverse order, so this one goes
    // before folder does.
    std::unique_ptr<testing::current_folder> inside;

    crowded_folder() {
        const auto exe = fixture::build_game_exe({});
        const auto save = fixture::build_saved_game({});
        folder.write("ZOR.EXE", exe);
        folder.write("ZOR.BAK", exe);
        folder.write("ZORIL0.SVE", save);
        folder.write("ZORIL0.BAK", save);
        folder.write("ZORIL0.SVE.bak", save);
        fixture::fixture_options other;
        other.seed = 9;
        folder.write("zoril1.sve", fixture::build_saved_game(other));
        // One byte under the 9920 that a saved game needs, which tests the limit itself.
        folder.write("SHORT.SVE", {save.begin(), save.begin() + 9919});
        rules_model model;
        std::ostringstream out;
        // EXPECT rather than ASSERT, since a constructor can not use the return that ASSERT relies
        // on. ZOR.EXE must be on disk by now: both texts below are made from the model read here.
        EXPECT_TRUE(read_rules_region(model, folder / "ZOR.EXE"));
        folder.write_text("MOD.TOML", format_rules_text(model));
        folder.write_text("RULES.TXT", dump_text(model));
        folder.write_text("NOTES.TXT", "my notes\n");
        testing::make_sparse(folder / "BIG.SVE", hundred_gigabytes);
        // The target is relative to the folder holding the link. The .TXT ending hides a saved
        // game, and the table wants the link judged by what it leads to.
        std::filesystem::create_symlink("ZORIL0.SVE", folder / "LINK.TXT");
        std::filesystem::create_symlink("ZOR.BAK", folder / "OLD.LNK");
        // A hard link is the same file under another name, with no target to follow, so neither
        // its name nor its resolved path shows that it is the game program.
        std::filesystem::create_hard_link(folder / "ZOR.EXE", folder / "HARD.EXE");
        std::filesystem::create_directory(folder / "SUB");
        // Another game's program, and a saved game someone named ZOR.EXE.
        std::filesystem::create_directory(folder / "OTHER");
        folder.write("OTHER/zor.exe", exe);
        folder.write("SUB/ZOR.EXE", save);
        std::filesystem::create_symlink("OTHER/zor.exe", folder / "OTHER.LNK");
        folder.write_text("ZOREDIT.HIS", "history");
        std::filesystem::create_symlink("ZOREDIT.HIS", folder / "HIS.LNK");
        inside = std::make_unique<testing::current_folder>(folder.path());
    }
};

TEST(RefuseTarget, TellsWhichFilesEachWayOfWritingMayTake) {
    crowded_folder game;
    // At 9920 bytes or more the text gets past the length check, so its row tests the look for
    // unit names at byte 8968. A shorter text would be refused for its length instead.
    ASSERT_GE(std::filesystem::file_size(game.folder / "MOD.TOML"), 9920U)
        << "an EXPORT text long enough to hold a unit block";
    const std::string replaced;  // "": the file may be written
    const std::string no_game_program = "Can not use ZOR.EXE for this parameter";
    const std::string history =
        "is zoredit's history of versions; zoredit does not overwrite it; name another file";
    // A row holds a name and two expected answers: the first for replacing the whole file, the
    // second for writing into it as a saved game. ZORIL0.SVE is refused in the first and accepted
    // in the second; NOTES.TXT is the other way round.
    const struct {
        const char* name;
        std::string as_whole_file;  // after "NAME: ", or the whole line for ZOR.EXE
        std::string as_saved_game;
    } cases[] = {
        {"ZORIL0.SVE", "is a saved game; zoredit does not overwrite it; name another file",
         replaced},
        {"zoril1.sve", "is a saved game; zoredit does not overwrite it; name another file",
         replaced},
        {"LINK.TXT", "is a saved game; zoredit does not overwrite it; name another file", replaced},
        {"ZORIL0.BAK", "is a backup; zoredit does not overwrite it; name another file",
         "not a saved game (a backup: its name ends in .BAK)"},
        {"ZORIL0.SVE.bak", "is a backup; zoredit does not overwrite it; name another file",
         "not a saved game (a backup: its name ends in .BAK)"},
        {"ZOR.BAK", "is a backup; zoredit does not overwrite it; name another file",
         "not a saved game (a backup: its name ends in .BAK)"},
        {"OLD.LNK", "is a backup; zoredit does not overwrite it; name another file",
         "not a saved game (a backup: its name ends in .BAK)"},
        {"NEW.BAK", "a name ending in .BAK is kept for zoredit's backups; name another file",
         "not a saved game (a backup: its name ends in .BAK)"},
        {"ZOR.EXE", no_game_program, "the game program, not a saved game"},
        {"HARD.EXE", no_game_program, "the game program, not a saved game"},
        {"OTHER/zor.exe", no_game_program, "the game program, not a saved game"},
        {"OTHER.LNK", no_game_program, "the game program, not a saved game"},
        {"SUB/ZOR.EXE", no_game_program, "the game program, not a saved game"},
        {"MOD.TOML", replaced,
         "not a saved game (no unit names at byte 8968, where a saved game keeps them)"},
        {"RULES.TXT", replaced, "not a saved game (shorter than 9920 bytes)"},
        {"SHORT.SVE", replaced, "not a saved game (shorter than 9920 bytes)"},
        {"NOTES.TXT", replaced, "not a saved game (shorter than 9920 bytes)"},
        {"BIG.SVE", replaced, "too large to be a saved game (107374182400 bytes)"},
        {"SUB", replaced, "Is a directory"},
        {"NEW.TXT", replaced, "No such file or directory"},
        // The history of versions, under any case of its name or a link.
        {"ZOREDIT.HIS", history, "not a saved game (shorter than 9920 bytes)"},
        {"zoredit.his", history, "No such file or directory"},
        {"HIS.LNK", history, "not a saved game (shorter than 9920 bytes)"},
        {"ZOREDIT.HIS.OLD", history, "No such file or directory"},
        {"zoredit.his-journal", history, "No such file or directory"},
    };
    // Prefixes the name, so SUB with "Is a directory" becomes "SUB: Is a directory". The ZOR.EXE
    // line names its file already and passes unchanged, as does the answer for an accepted file.
    const auto message = [](const std::string& name, const std::string& text) {
        if (text.empty() || text == "Can not use ZOR.EXE for this parameter") return text;
        return name + ": " + text;
    };
    // A refusal as the shell words it; "" when the file may be written.
    const auto refusal = [](const std::string& name, target_use use) {
        const std::optional<problem> refused = refuse_target(name, use);
        return refused ? problem_line(*refused) : std::string();
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal(c.name, target_use::whole_file), message(c.name, c.as_whole_file))
            << c.name;
        EXPECT_EQ(refusal(c.name, target_use::saved_game), message(c.name, c.as_saved_game))
            << c.name;
    }
}

TEST(NamesGameProgram, CatchesEveryWayToIt) {
    crowded_folder game;
    // Other case, a path through SUB and back, and the hard link must all count. hard.exe combines
    // two of these: a second name, in a case other than the one it was made with.
    for (const char* name :
         {"ZOR.EXE", "zor.exe", "Zor.Exe", "./zor.exe", "SUB/../ZOR.EXE", "HARD.EXE", "hard.exe"}) {
        EXPECT_TRUE(names_game_program(name)) << name;
    }
    // ZOR.BAK holds the same bytes as ZOR.EXE, so equal contents alone do not make a file the game
    // program. NEW.EXE was never made, and its .EXE ending is not enough either.
    for (const char* name : {"ZOR.BAK", "ZORIL0.SVE", "NEW.EXE", "SUB"}) {
        EXPECT_FALSE(names_game_program(name)) << name;
    }
}

TEST(IsBackupName, EndsInDotBakInAnyCase) {
    // The last entry is nothing but the ending, which is enough.
    for (const char* name : {"ZOR.BAK", "zoril0.bak", "ZORIL0.SVE.BAK", "sub/x.Bak", ".bak"})
        EXPECT_TRUE(is_backup_name(name)) << name;
    // The ending needs its dot and must close the last part of the path: x.BAK/y is a file y
    // inside a folder, so it does not count.
    for (const char* name : {"ZOR.EXE", "BAK", "x.bak.txt", "x.BAK/y", "xbak", ""})
        EXPECT_FALSE(is_backup_name(name)) << name;
}

}  // namespace
}  // namespace zor
