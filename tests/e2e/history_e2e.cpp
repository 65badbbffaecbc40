// Update in the editor keeps the version it replaces in ZOREDIT.HIS, and
// asks before it writes without one.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"
#include "files/history_file.h"
#include "fixture/fixture.h"
#include "game_bytes.h"
#include "shell/main_menu.h"
#include "temp_folder.h"

namespace zor {
namespace {

using e2e::screen_rows;
using e2e::tmux_session;
using testing::game_folder;
using testing::program_result;

// A game folder holding OTHER.DAT, the rules of another seed: LOAD of it
// gives Update something to write without a key pressed in an editor.
struct loaded_folder {
    loaded_folder() {
        game_folder other({"--seed", "2"});
        EXPECT_EQ(other.run({"SAVE", "other.dat"}).exit_status, 0);
        game.folder.write("OTHER.DAT", other.folder.read("OTHER.DAT"));
    }
    game_folder game;
};

void wait_for_menu(const tmux_session& session) {
    ASSERT_TRUE(session.wait_for_text("Saved Game")) << session.screen().dump();
}

// Update chosen and its question answered yes.
void choose_update(tmux_session& session) {
    session.send_keys({"u"});
    ASSERT_TRUE(session.wait_for_text(std::string(update_question))) << session.screen().dump();
    session.send_keys({"y"});
}

TEST(HistoryEditor, UpdateKeepsTheVersionItReplaces) {
    loaded_folder loaded;
    const game_folder& game = loaded.game;
    {
        tmux_session session(game.path(), {"LOAD", "other.dat"});
        wait_for_menu(session);
        choose_update(session);
        ASSERT_TRUE(session.wait_for_text(std::string(update_done_note)))
            << session.screen().dump();
        session.send_keys({"q"});
        ASSERT_EQ(session.wait_for_exit(), 0) << session.screen().dump();
    }
    ASSERT_NE(game.folder.read("ZOR.EXE"), game.made_exe);
    const program_result listed = game.run({"HISTORY"});
    // "1  2026-12-17 14:02  Update: 12 values changed"
    EXPECT_EQ(listed.output.substr(0, 3), "1  ") << listed.output;
    EXPECT_EQ(listed.output.substr(19, 10), "  Update: ") << listed.output;
    EXPECT_NE(listed.output.find(" values changed\n"), std::string::npos) << listed.output;
    EXPECT_EQ(game.run({"UNDO"}).exit_status, 0);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe);
}

// A history that cannot be written: the editor asks, No writes nothing,
// Yes writes without it.
TEST(HistoryEditor, UpdateAsksBeforeWritingWithoutAHistory) {
    loaded_folder loaded;
    const game_folder& game = loaded.game;
    std::filesystem::create_directory(game.file(history_file_name));
    tmux_session session(game.path(), {"LOAD", "other.dat"});
    wait_for_menu(session);
    const std::string reason = "ZOREDIT.HIS: Is a directory";
    const std::string question = "Write all the same (Y/N)?";

    choose_update(session);
    ASSERT_TRUE(session.wait_for([&](const screen_rows& s) {
        return s.contains(reason) &&
               s.contains("the version of ZOR.EXE this write replaces is not kept") &&
               s.contains(question);
    })) << session.screen().dump();
    session.send_keys({"n"});
    ASSERT_TRUE(session.wait_for_text("ZOR.EXE: nothing was written")) << session.screen().dump();
    session.send_keys({"Escape"});
    // A key sent before the ESC was read alone would make Alt and that key.
    ASSERT_TRUE(session.wait_for([](const screen_rows& s) {
        return !s.contains("nothing was written");
    })) << session.screen().dump();
    EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe);

    wait_for_menu(session);
    choose_update(session);
    ASSERT_TRUE(session.wait_for_text(question)) << session.screen().dump();
    session.send_keys({"y"});
    ASSERT_TRUE(session.wait_for_text(std::string(update_done_note))) << session.screen().dump();
    EXPECT_NE(game.folder.read("ZOR.EXE"), game.made_exe);
    session.send_keys({"q"});
    EXPECT_EQ(session.wait_for_exit(), 0);
}

// Killed at each write and each flush of zoredit's IMPORT, the history's
// own among them: ZOR.EXE is as it was or as IMPORT makes it, and once it
// changed, the version before it is kept.
TEST(HistoryKill, AKillAtAnyWriteLeavesTheVersionBeforeItKept) {
    const std::string strace = "/usr/bin/strace";
    if (!std::filesystem::exists(strace)) GTEST_SKIP() << strace << " is not installed";
    const std::string mod = "format = 1\nterrain = [ { name = \"Meadow\", food = 90 } ]\n";
    game_folder reference;
    reference.folder.write_text("MOD.TOML", mod);
    ASSERT_EQ(reference.run({"IMPORT", "mod.toml"}).exit_status, 0);
    const std::vector<std::uint8_t> imported = reference.folder.read("ZOR.EXE");
    const std::vector<std::uint8_t> old_region =
        testing::region_of(reference.made_exe, fixture::fixture_options{}.rules_offset);
    for (const std::string syscall : {"write", "fdatasync", "pwrite64", "fsync", "rename"}) {
        for (int nth = 1;; ++nth) {
            SCOPED_TRACE(syscall + " " + std::to_string(nth));
            game_folder game;
            game.folder.write_text("MOD.TOML", mod);
            const program_result killed = testing::run_with_deadline(
                game.path(),
                {strace, "-f", "-o", "/dev/null", "-e", "trace=" + syscall, "-e",
                 "inject=" + syscall + ":signal=KILL:when=" + std::to_string(nth), ZOREDIT_BINARY,
                 "IMPORT", "mod.toml"},
                std::chrono::seconds(30));
            const std::vector<std::uint8_t> exe = game.folder.read("ZOR.EXE");
            folder_history history;
            ASSERT_EQ(read_history(game.path(), history), "");
            const auto kept = records_of(history, "ZOR.EXE");
            if (exe == game.made_exe) {
                if (!kept.empty()) {
                    EXPECT_EQ(kept.back()->bytes, old_region);
                }
            } else {
                EXPECT_EQ(exe, imported);
                ASSERT_EQ(kept.size(), 1u);
                EXPECT_EQ(kept.back()->bytes, old_region);
            }
            if (killed.exit_status == 0) break;
            ASSERT_EQ(killed.exit_status, 128 + SIGKILL) << "strace could not trace zoredit";
            ASSERT_LT(nth, 12);
        }
    }
}

}  // namespace
}  // namespace zor
