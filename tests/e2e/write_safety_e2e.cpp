// What the real program promises about the files it writes when other
// programs and other users are around: two copies of zoredit at once, a
// read-only file under root, what stands under a backup's name, a file of
// another user's, a size limit and a kill in the middle of a write in
// place. Every check reads the files back byte by byte.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/tmux_session.h"
#include "files/write_journal.h"
#include "fixture/fixture.h"

namespace zor::e2e {
namespace {

namespace fs = std::filesystem;
using byte_vector = std::vector<std::uint8_t>;

constexpr const char* strace_path = "/usr/bin/strace";
constexpr const char* setpriv_path = "/usr/bin/setpriv";

// Two changes of one rule each, at the start and in the middle of the rules
// region; the fixture's names are fixed.
constexpr const char* food_change = "format = 1\nterrain = [ { name = \"Meadow\", food = 90 } ]\n";
constexpr const char* cost_change =
    "format = 1\nimprovements = [ { name = \"Elder Hall\", cost = 65 } ]\n";
constexpr const char* both_changes =
    "format = 1\nterrain = [ { name = \"Meadow\", food = 90 } ]\n"
    "improvements = [ { name = \"Elder Hall\", cost = 65 } ]\n";

const std::string updated = "ZOR.EXE updated";

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// ZOR.EXE as one IMPORT of `text` alone leaves it, in a folder of its own.
byte_vector imported(const std::string& text) {
    game_folder scratch;
    scratch.folder.write_text("MOD.TOML", text);
    EXPECT_EQ(scratch.run_zoredit({"IMPORT", "mod.toml"}).exit_status, 0);
    return scratch.folder.read("ZOR.EXE");
}

// Two IMPORTs started together in one folder, again and again: each run
// either writes its change or says why it wrote nothing, and a change a
// run reported is in the file.
TEST(WriteSafety, TwoImportsAtOnceNeverBothReportSuccessWithAChangeLost) {
    const byte_vector with_food = imported(food_change);
    const byte_vector with_cost = imported(cost_change);
    const byte_vector with_both = imported(both_changes);
    game_folder game;
    game.folder.write_text("A.TOML", food_change);
    game.folder.write_text("B.TOML", cost_change);
    int both_written = 0;
    for (int pair = 0; pair < 100; ++pair) {
        SCOPED_TRACE(pair);
        game.folder.write("ZOR.EXE", game.made_exe);
        program_result a;
        program_result b;
        std::thread first([&] { a = game.run_zoredit({"IMPORT", "a.toml"}); });
        std::thread second([&] { b = game.run_zoredit({"IMPORT", "b.toml"}); });
        first.join();
        second.join();
        const bool a_written = a.exit_status == 0 && contains(a.output, updated);
        const bool b_written = b.exit_status == 0 && contains(b.output, updated);
        const byte_vector now = game.folder.read("ZOR.EXE");
        for (const program_result* run : {&a, &b}) {
            if (run->exit_status == 0) continue;
            EXPECT_EQ(run->exit_status, 1);
            EXPECT_TRUE(contains(run->output,
                                 "changed on disk since zoredit read it; nothing "
                                 "was written. Run the command again") ||
                        contains(run->output, "is being written by another zoredit"))
                << run->output;
        }
        ASSERT_TRUE(a_written || b_written) << a.output << b.output;
        if (a_written && b_written) {
            ++both_written;
            EXPECT_EQ(now, with_both);
        } else {
            EXPECT_EQ(now, a_written ? with_food : with_cost);
        }
    }
    std::cout << both_written << " of 100 pairs wrote both changes\n";
}

// chmod 444 means no write, even for root, who the system lets write
// anything.
TEST(WriteSafety, RootWritesNoFileWithoutItsOwnersWriteBit) {
    if (geteuid() != 0) GTEST_SKIP() << "runs as root only";
    game_folder game;
    game.folder.write_text("MOD.TOML", food_change);
    game.folder.write_text("KEEP.TXT", "the player's notes\n");
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"IMPORT", "mod.toml"},
         "ZOR.EXE: the file is read-only (chmod u+w ZOR.EXE to allow it); nothing was written"},
        {{"APPLY", "ZORIL0.SVE"},
         "ZORIL0.SVE: the file is read-only (chmod u+w ZORIL0.SVE to allow it); nothing was "
         "written"},
        {{"DUMP", "KEEP.TXT"},
         "KEEP.TXT: the file is read-only (chmod u+w KEEP.TXT to allow it); nothing was written"},
    };
    for (const char* name : {"ZOR.EXE", "ZORIL0.SVE", "KEEP.TXT"})
        fs::permissions(game.file(name), fs::perms(0444));
    const std::vector<byte_vector> before = {
        game.folder.read("ZOR.EXE"), game.folder.read("ZORIL0.SVE"), game.folder.read("KEEP.TXT")};
    const std::vector<std::string> entries = game.folder.entries();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const program_result result = game.run_zoredit(c.args);
        EXPECT_EQ(result.exit_status, 1);
        EXPECT_TRUE(contains(result.output, c.message)) << result.output;
    }
    EXPECT_EQ(game.folder.read("ZOR.EXE"), before[0]);
    EXPECT_EQ(game.folder.read("ZORIL0.SVE"), before[1]);
    EXPECT_EQ(game.folder.read("KEEP.TXT"), before[2]);
    EXPECT_EQ(game.folder.entries(), entries) << "no backup, no temporary file";
}

// Only a regular file under ZOR.BAK is a backup; anything else stops IMPORT
// and says what stands there.
TEST(WriteSafety, SomethingElseUnderTheBackupsNameStopsTheWrite) {
    const struct {
        const char* what;
        std::function<void(const game_folder&)> make;
    } cases[] = {
        {"a folder", [](const game_folder& g) { fs::create_directory(g.file("ZOR.BAK")); }},
        {"a FIFO", [](const game_folder& g) { mkfifo(g.file("ZOR.BAK").c_str(), 0600); }},
        {"a symbolic link",
         [](const game_folder& g) { fs::create_symlink("gone", g.file("ZOR.BAK")); }},
        {"a symbolic link",
         [](const game_folder& g) { fs::create_symlink("ZOR.EXE", g.file("zor.bak")); }},
        {"another name of the file itself",
         [](const game_folder& g) { fs::create_hard_link(g.file("ZOR.EXE"), g.file("ZOR.BAK")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game_folder game;
        game.folder.write_text("MOD.TOML", food_change);
        c.make(game);
        const program_result result = game.run_zoredit({"IMPORT", "mod.toml"});
        EXPECT_EQ(result.exit_status, 1);
        const std::string backup =
            fs::exists(fs::symlink_status(game.file("zor.bak"))) ? "zor.bak" : "ZOR.BAK";
        EXPECT_TRUE(contains(result.output, "ZOR.EXE: " + backup + ", the name of its backup, is " +
                                                std::string(c.what) + "; nothing was written"))
            << result.output;
        EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe);
    }
}

// A saved game named ZOR.SVE has a backup of its own, and ZOR.BAK stays
// free for ZOR.EXE: `cp ZOR.BAK ZOR.EXE` puts the game program back.
TEST(WriteSafety, ASavedGameNeverTakesTheGameProgramsBackup) {
    game_folder game;
    const byte_vector saved = game.folder.read("ZORIL0.SVE");
    game.folder.write("ZOR.SVE", saved);
    game.folder.write_text("MOD.TOML", food_change);
    const program_result applied = game.run_zoredit({"APPLY", "zor.sve"});
    EXPECT_EQ(applied.exit_status, 0) << applied.output;
    EXPECT_TRUE(contains(applied.output, "Backup of ZOR.SVE written to ZOR.SVE.BAK\n"))
        << applied.output;
    EXPECT_EQ(game.folder.read("ZOR.SVE.BAK"), saved);
    const program_result result = game.run_zoredit({"IMPORT", "mod.toml"});
    EXPECT_TRUE(contains(result.output, "Backup of ZOR.EXE written to ZOR.BAK\n")) << result.output;
    EXPECT_EQ(game.folder.read("ZOR.BAK"), game.made_exe);
}

// Runs zoredit as the user nobody, or says why it cannot.
std::optional<std::string> nobody_unusable(const fs::path& dir) {
    if (geteuid() != 0) return "needs root to become nobody";
    if (!fs::exists(setpriv_path)) return std::string(setpriv_path) + " is not installed";
    const program_result probe = run_with_deadline(
        dir, {setpriv_path, "--reuid=nobody", "--regid=nogroup", "--clear-groups", "true"});
    if (probe.exit_status != 0) return "setpriv cannot become nobody here";
    return std::nullopt;
}

program_result run_as_nobody(const game_folder& game, const std::vector<std::string>& args) {
    std::vector<std::string> argv{setpriv_path, "--reuid=nobody", "--regid=nogroup",
                                  "--clear-groups", ZOREDIT_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_with_deadline(game.path(), argv, std::chrono::seconds(30),
                             testing::error_output::collected);
}

// Another user may write root's ZOR.EXE (mode 666) but cannot give a new
// file to root: the file is changed where it is, and keeps its owner, in
// an open folder and in a sticky one alike.
TEST(WriteSafety, AnotherUsersWritableFileKeepsItsOwner) {
    for (const auto folder_mode : {fs::perms(0777), fs::perms(01777)}) {
        SCOPED_TRACE(static_cast<int>(folder_mode));
        game_folder game;
        if (const auto why = nobody_unusable(game.path())) GTEST_SKIP() << *why;
        game.folder.write_text("MOD.TOML", food_change);
        fs::permissions(game.file("ZOR.EXE"), fs::perms(0666));
        fs::permissions(game.path(), folder_mode);
        struct stat before {};
        ASSERT_EQ(stat(game.file("ZOR.EXE").c_str(), &before), 0);
        const program_result result = run_as_nobody(game, {"IMPORT", "mod.toml"});
        EXPECT_EQ(result.exit_status, 0) << result.output;
        EXPECT_TRUE(contains(result.output, updated)) << result.output;
        struct stat after {};
        ASSERT_EQ(stat(game.file("ZOR.EXE").c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, 0u);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(game.folder.read("ZOR.EXE"), imported(food_change));
        EXPECT_EQ(game.folder.read("ZOR.BAK"), game.made_exe);
        EXPECT_FALSE(game.folder.exists(".zoredit-journal"));
    }
}

// The game folder set up for the write in place: ZOR.EXE with a second
// name, and its backup there already, so the only write is the one in
// place.
void prepare_in_place(const game_folder& game) {
    fs::create_hard_link(game.file("ZOR.EXE"), game.file("ZOR.LNK"));
    game.folder.write("ZOR.BAK", game.made_exe);
    game.folder.write_text("MOD.TOML", both_changes);
}

// A size limit that falls between the two changes: the first would fit
// under it, the second not. The write fails as a whole and says why.
TEST(WriteSafety, ASizeLimitInTheMiddleOfAWriteInPlaceWritesNothing) {
    game_folder game;
    prepare_in_place(game);
    const std::int64_t offset = fixture::fixture_options{}.rules_offset;
    const std::int64_t blocks = (offset + 1400) / 512;  // past the terrain, before the improvements
    const program_result result = run_with_deadline(
        game.path(),
        {"/bin/sh", "-c", "ulimit -f " + std::to_string(blocks) + " && exec \"$0\" IMPORT mod.toml",
         ZOREDIT_BINARY},
        std::chrono::seconds(30), testing::error_output::collected);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_TRUE(contains(result.output, "ZOR.EXE: File too large")) << result.output;
    EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe);
    // The history keeps the state ZOR.EXE still holds, and no other.
    EXPECT_EQ(game.folder.entries(),
              (std::vector<std::string>{"MOD.TOML", "ZOR.BAK", "ZOR.EXE", "ZOR.LNK", "ZOREDIT.HIS",
                                        "ZORIL0.SVE"}));
    // Only version 1 is listed: no line begins with "2  ", whatever the clock says.
    const std::string listed = game.run_zoredit({"HISTORY"}).output;
    EXPECT_EQ(listed.rfind("1  ", 0), 0U) << listed;
    EXPECT_EQ(listed.find("\n2  "), std::string::npos) << listed;
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 1) << listed;
}

// Killed on entering each write and each flush of the write in place in
// turn: the next zoredit started in the folder puts the old bytes back
// and says so, and ZOR.EXE is byte for byte what it was (or, killed once
// the journal was gone, what the write made it).
TEST(WriteSafety, AWriteInPlaceKilledAtAnyStepIsUndoneByTheNextRun) {
    if (!fs::exists(strace_path)) GTEST_SKIP() << strace_path << " is not installed";
    const std::string undone =
        "zoredit: ZOR.EXE: a write that was cut off has been undone; the file is as it was "
        "before it\n";
    for (const std::string syscall : {"pwrite64", "fsync"}) {
        // Some kill lands inside the file's own write or flush.
        bool saw_undone = false;
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(syscall + " " + std::to_string(nth));
            game_folder game;
            prepare_in_place(game);
            const program_result killed = run_with_deadline(
                game.path(),
                {strace_path, "-f", "-o", "/dev/null", "-e", "trace=" + syscall, "-e",
                 "inject=" + syscall + ":signal=KILL:when=" + std::to_string(nth), ZOREDIT_BINARY,
                 "IMPORT", "mod.toml"},
                std::chrono::seconds(30));
            if (killed.exit_status == 0) {
                EXPECT_EQ(game.folder.read("ZOR.EXE"), imported(both_changes));
                EXPECT_TRUE(saw_undone) << "no kill left a torn write to undo";
                break;
            }
            ASSERT_EQ(killed.exit_status, 128 + SIGKILL) << "strace could not trace zoredit";
            const program_result next =
                run_with_deadline(game.path(), {ZOREDIT_BINARY, "DUMP", "-"},
                                  std::chrono::seconds(30), testing::error_output::collected);
            EXPECT_EQ(next.exit_status, 0);
            const bool told = next.output.rfind(undone, 0) == 0;
            const byte_vector now = game.folder.read("ZOR.EXE");
            // Killed in the file's own write or flush, the journal was whole
            // and ZOR.EXE may hold part of the change: it is undone, and the
            // next start says so. Cut in the journal's write, the journal is
            // dropped without a word (the file was not touched yet); killed
            // before the journal or after it was void, the file is wholly
            // old or new.
            saw_undone = saw_undone || told;
            if (told) {
                EXPECT_EQ(now, game.made_exe);
            } else {
                EXPECT_TRUE(now == game.made_exe || now == imported(both_changes));
            }
            EXPECT_FALSE(game.folder.exists(".zoredit-journal"));
            ASSERT_LT(nth, 80);
        }
    }
}

// The editor started where a killed write left its journal: the old bytes
// are back before the menu, and a message box says so first.
TEST(WriteSafety, TheEditorTellsOfAnUndoneWriteBeforeTheMenu) {
    game_folder game;
    byte_vector half_written = game.made_exe;
    const auto at = static_cast<std::size_t>(fixture::fixture_options{}.rules_offset) + 10;
    for (std::size_t i = at; i < at + 100; ++i) half_written[i] ^= 0x5A;
    game.folder.write("ZOR.EXE", half_written);
    file_facts info;
    ASSERT_EQ(facts_of_path(game.file("ZOR.EXE"), info), 0);
    journal_entry entry;
    entry.target = "ZOR.EXE";
    entry.identity = info.identity;
    entry.offset = static_cast<std::int64_t>(at);
    entry.old_size = entry.new_size = static_cast<std::int64_t>(game.made_exe.size());
    entry.old_bytes.assign(game.made_exe.begin() + static_cast<std::ptrdiff_t>(at),
                           game.made_exe.begin() + static_cast<std::ptrdiff_t>(at + 100));
    entry.new_bytes.assign(half_written.begin() + static_cast<std::ptrdiff_t>(at),
                           half_written.begin() + static_cast<std::ptrdiff_t>(at + 100));
    game.folder.write(journal_name, encode_journal(entry));

    tmux_session session(game.path(), {});
    ASSERT_TRUE(session.wait_for_text("a write that was cut off has been undone"))
        << session.screen().dump();
    EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe);
    EXPECT_FALSE(game.folder.exists(journal_name));
    session.send_keys({"Escape"});
    ASSERT_TRUE(session.wait_for([](const screen_rows& s) {
        return !s.contains("cut off") && s.contains("Quit");
    })) << session.screen().dump();
    session.send_keys({"q"});
    const auto status = session.wait_for_exit();
    ASSERT_TRUE(status.has_value()) << session.screen().dump();
    EXPECT_EQ(*status, 0);
}

}  // namespace
}  // namespace zor::e2e
