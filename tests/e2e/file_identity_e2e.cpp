// The real program in a folder that holds every kind of file a player keeps
// beside the game: which files each command takes, which it refuses, and
// which name it reads or writes when names differ only in case. Every file
// is compared byte by byte before and after.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/safe_write.h"
#include "fixture/fixture.h"
#include "game_bytes.h"

namespace zor::e2e {
namespace {

namespace fs = std::filesystem;
using byte_vector = std::vector<std::uint8_t>;
using testing::game_folder;
using testing::program_result;

constexpr std::int64_t hundred_gigabytes = std::int64_t{100} << 30;

// Every file of the folder and its bytes (a folder's entry holds none).
std::map<std::string, byte_vector> contents(const game_folder& game) {
    std::map<std::string, byte_vector> all;
    for (const std::string& name : game.folder.entries()) {
        all[name] = fs::is_regular_file(game.file(name)) ? game.folder.read(name) : byte_vector{};
    }
    return all;
}

// The folder of the report: the game, its backup, two saved games and the
// first one's backup, a rules text made by EXPORT and a report made by DUMP.
struct played_folder : game_folder {
    played_folder() {
        fixture::fixture_options second;
        second.seed = 2;
        folder.write("ZORIL1.SVE", fixture::build_saved_game(second));
        folder.write("ZOR.BAK", made_exe);
        folder.write("ZORIL0.BAK", folder.read("ZORIL0.SVE"));
        if (run_zoredit({"EXPORT", "MOD.TOML"}).exit_status != 0 ||
            run_zoredit({"DUMP", "RULES.TXT"}).exit_status != 0)
            throw std::runtime_error("EXPORT or DUMP failed in a fresh folder");
    }
};

// How many of a saved game's unit values differ between two of its
// contents: the low bytes at record offsets 12, 14, ... 32.
std::size_t values_apart(const byte_vector& was, const byte_vector& now) {
    std::size_t apart = 0;
    for (std::size_t k = 0; k < 28; ++k) {
        for (std::size_t v = 0; v < 11; ++v) {
            const std::size_t at = fixture::saved_units_offset + 34 * k + 12 + 2 * v;
            apart += was.at(at) != now.at(at) ? 1 : 0;
        }
    }
    return apart;
}

// APPLY given every file of the folder, as `zoredit APPLY *` gives them:
// only the two saved games change; every other file keeps every byte.
TEST(FileIdentity, ApplyToEveryFileOfTheFolderChangesOnlyTheSavedGames) {
    played_folder game;
    const auto before = contents(game);
    const std::vector<std::string> names = game.folder.entries();
    ASSERT_EQ(names, (std::vector<std::string>{"MOD.TOML", "RULES.TXT", "ZOR.BAK", "ZOR.EXE",
                                               "ZORIL0.BAK", "ZORIL0.SVE", "ZORIL1.SVE"}));
    ASSERT_GE(before.at("MOD.TOML").size(), 9920U);
    // The backups the two writes make, unless one is there already.
    std::map<std::string, bool> backup_made;
    for (const char* save : {"ZORIL0.SVE", "ZORIL1.SVE"})
        backup_made[save] = !game.folder.exists(backup_name_of(game.file(save)));

    std::vector<std::string> args{"APPLY"};
    args.insert(args.end(), names.begin(), names.end());
    const program_result result = game.run_zoredit(args);

    std::string expected =
        "MOD.TOML: not a saved game (no unit names at byte 8968, where a saved game keeps "
        "them)\n"
        "RULES.TXT: not a saved game (shorter than 9920 bytes)\n"
        "ZOR.BAK: not a saved game (a backup: its name ends in .BAK)\n"
        "ZOR.EXE: the game program, not a saved game\n"
        "ZORIL0.BAK: not a saved game (a backup: its name ends in .BAK)\n";
    for (const char* save : {"ZORIL0.SVE", "ZORIL1.SVE"}) {
        const byte_vector now = game.folder.read(save);
        ASSERT_EQ(now.size(), before.at(save).size()) << save;
        const std::size_t changed = values_apart(before.at(save), now);
        EXPECT_GT(changed, 0U) << save;
        expected += std::string(save) + ": " + std::to_string(changed) + " values changed\n";
        if (backup_made[save])
            expected += std::string("Backup of ") + save + " written to " +
                        backup_name_of(game.file(save)) + "\n";
    }
    EXPECT_EQ(result.output, expected);
    EXPECT_EQ(result.exit_status, 1);
    for (const auto& [name, was] : before) {
        if (name != "ZORIL0.SVE" && name != "ZORIL1.SVE") {
            EXPECT_EQ(game.folder.read(name), was) << name;
        }
    }
}

struct refusal_case {
    std::vector<std::string> args;
    std::string output;
};

// Runs each case in a fresh folder of the report: the output, exit status
// 1, and every file as it was, no file added.
void expect_refusals(const std::vector<refusal_case>& cases) {
    for (const refusal_case& c : cases) {
        played_folder game;
        const auto before = contents(game);
        const program_result result = game.run_zoredit(c.args);
        std::string trace;
        for (const std::string& arg : c.args) trace += arg + " ";
        EXPECT_EQ(result.output, c.output) << trace;
        EXPECT_EQ(result.exit_status, 1) << trace;
        EXPECT_EQ(contents(game), before) << trace;
    }
}

TEST(FileIdentity, NoCommandWritesIntoABackupOrASavedGame) {
    const std::string saved_game =
        "is a saved game; zoredit does not overwrite it; name another "
        "file\n\n";
    const std::string backup = "is a backup; zoredit does not overwrite it; name another file\n\n";
    expect_refusals({
        {{"APPLY", "zor.bak"}, "ZOR.BAK: not a saved game (a backup: its name ends in .BAK)\n"},
        {{"APPLY", "ZORIL0.BAK"},
         "ZORIL0.BAK: not a saved game (a backup: its name ends in .BAK)\n"},
        {{"DUMP", "zoril0.sve"}, "ZORIL0.SVE: " + saved_game},
        {{"SAVE", "ZORIL1.SVE"}, "ZORIL1.SVE: " + saved_game},
        {{"EXPORT", "Zoril0.Sve"}, "ZORIL0.SVE: " + saved_game},
        {{"DUMP", "zor.bak"}, "ZOR.BAK: " + backup},
        {{"SAVE", "zoril0.bak"}, "ZORIL0.BAK: " + backup},
        {{"EXPORT", "zor.bak"}, "ZOR.BAK: " + backup},
        {{"SAVE", "new.bak"},
         "new.bak: a name ending in .BAK is kept for zoredit's backups; name another file\n\n"},
    });
}

// Rules.txt and rules.txt side by side: each name reaches its own file,
// and a name that is neither exactly is refused with both listed.
TEST(FileIdentity, TheNameAsTypedWinsOverItsCaseTwins) {
    game_folder game;
    game.folder.write_text("Rules.txt", "upper\n");
    game.folder.write_text("rules.txt", "lower\n");
    const program_result lower = game.run_zoredit({"DUMP", "rules.txt"});
    EXPECT_EQ(lower.output, "Dumped to rules.txt\n");
    EXPECT_EQ(lower.exit_status, 0);
    EXPECT_EQ(game.folder.read_text("Rules.txt"), "upper\n");
    const std::string dump = game.folder.read_text("rules.txt");
    EXPECT_NE(dump, "lower\n");

    const program_result upper = game.run_zoredit({"EXPORT", "Rules.txt"});
    EXPECT_EQ(upper.output, "Exported to Rules.txt\n");
    EXPECT_EQ(upper.exit_status, 0);
    EXPECT_EQ(game.folder.read_text("rules.txt"), dump);

    const auto before = contents(game);
    const program_result neither = game.run_zoredit({"DUMP", "RULES.TXT"});
    EXPECT_EQ(neither.output,
              "RULES.TXT: no file has exactly this name, but 2 do in other cases: Rules.txt, "
              "rules.txt; type the one you mean\n\n");
    EXPECT_EQ(neither.exit_status, 1);
    EXPECT_EQ(contents(game), before);
    EXPECT_EQ(game.run_zoredit({"DIFF", "rULES.TXT"}).exit_status, 2);
}

// Folders keep their case, in the message too; a new file takes its name
// as typed, and an existing one is named as it is on disk.
TEST(FileIdentity, FoldersKeepTheirCaseAndMessagesNameTheFileOnDisk) {
    game_folder game;
    fs::create_directories(game.file("Ux/Sub"));
    const std::string absolute = (game.path() / "Ux/Sub").string();
    const struct {
        std::vector<std::string> args;
        std::string output;
        int exit_status;
    } cases[] = {
        {{"DUMP", absolute + "/abs.txt"}, "Dumped to " + absolute + "/abs.txt\n", 0},
        {{"DUMP", absolute + "/Abs.Txt"}, "Dumped to " + absolute + "/abs.txt\n", 0},
        {{"SAVE", "Ux/Sub/My.dat"}, "Data written to Ux/Sub/My.dat\n", 0},
        {{"SAVE", "./Ux/Sub/MY.dat"}, "Data written to ./Ux/Sub/My.dat\n", 0},
        {{"DUMP", "ux/sub/x.txt"}, "ux/sub/x.txt: No such file or directory\n\n", 1},
        {{"LOAD", "ux/sub/my.dat"}, "ux/sub/my.dat: No such file or directory\n\n", 1},
    };
    for (const auto& c : cases) {
        const program_result result = game.run_zoredit(c.args);
        EXPECT_EQ(result.output, c.output) << c.args[1];
        EXPECT_EQ(result.exit_status, c.exit_status) << c.args[1];
    }
    std::vector<std::string> made;
    for (const auto& entry : fs::directory_iterator(game.file("Ux/Sub")))
        made.push_back(entry.path().filename().string());
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"My.dat", "abs.txt"}));
    EXPECT_EQ(game.folder.entries(), (std::vector<std::string>{"Ux", "ZOR.EXE", "ZORIL0.SVE"}));
}

// A rules data file cut short would mix two rule sets: refused whole.
TEST(FileIdentity, LoadOfACutOffRulesDataFileLoadsNothing) {
    game_folder game;
    ASSERT_EQ(game.run_zoredit({"SAVE", "full.dat"}).exit_status, 0);
    const byte_vector full = game.folder.read("full.dat");
    game.folder.write("SHORT.DAT", byte_vector(full.begin(), full.begin() + 1000));
    const program_result result = game.run_zoredit({"LOAD", "short.dat"});
    EXPECT_EQ(result.output,
              "SHORT.DAT: a rules data file holds 4768 bytes, this one 1000; nothing was "
              "loaded\n\n");
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe);
}

// A hole of 100 GB: refused once measured, before a byte is read.
TEST(FileIdentity, HugeFilesAreRefusedWithTheirSize) {
    {
        game_folder game;
        testing::make_sparse(game.file("ZOR.EXE"), hundred_gigabytes);
        const program_result result = game.run_zoredit({"DUMP", "x.txt"});
        EXPECT_EQ(result.output,
                  "ZOR.EXE: too large to be a game program (107374182400 bytes)\n\n");
        EXPECT_EQ(result.exit_status, 1);
        EXPECT_FALSE(game.folder.exists("X.TXT"));
    }
    {
        game_folder game;
        testing::make_sparse(game.file("BIG.SVE"), hundred_gigabytes);
        const program_result result = game.run_zoredit({"APPLY", "big.sve", "zoril0.sve"});
        EXPECT_EQ(result.output.substr(0, result.output.find('\n') + 1),
                  "BIG.SVE: too large to be a saved game (107374182400 bytes)\n");
        EXPECT_NE(result.output.find("ZORIL0.SVE: "), std::string::npos) << "APPLY goes on";
        EXPECT_EQ(result.exit_status, 1);
        EXPECT_EQ(fs::file_size(game.file("BIG.SVE")),
                  static_cast<std::uintmax_t>(hundred_gigabytes));
        EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe);
    }
}

}  // namespace
}  // namespace zor::e2e
