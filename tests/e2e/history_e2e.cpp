// Update in the editor keeps the version it replaces in ZOREDIT.HIS, and
// asks before it writes without one.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"
#include "files/history_keeping.h"
#include "files/history_store.h"
#include "fixture/fixture.h"
#include "game_bytes.h"
#include "rules/saved_unit_block.h"
#include "shell/main_menu.h"
#include "shell/words.h"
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
        EXPECT_EQ(other.run_zoredit({"SAVE", "other.dat"}).exit_status, 0);
        game.folder.write("OTHER.DAT", other.folder.read("other.dat"));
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
        ASSERT_TRUE(session.wait_for_text("ZOR.EXE updated")) << session.screen().dump();
        session.send_keys({"q"});
        ASSERT_EQ(session.wait_for_exit(), 0) << session.screen().dump();
    }
    ASSERT_NE(game.folder.read("ZOR.EXE"), game.made_exe);
    const program_result listed = game.run_zoredit({"HISTORY"});
    // "2  2026-12-17 14:02  Update: 12 values changed (ZOR.EXE is this version now)"
    EXPECT_EQ(listed.output.substr(0, 3), "2  ") << listed.output;
    EXPECT_EQ(listed.output.substr(19, 10), "  Update: ") << listed.output;
    EXPECT_NE(listed.output.find(" values changed (ZOR.EXE is this version now)\n"),
              std::string::npos)
        << listed.output;
    EXPECT_EQ(game.run_zoredit({"UNDO"}).exit_status, 0);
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
    const std::string reason = "ZOREDIT.HIS is a folder, not a history";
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
    ASSERT_TRUE(session.wait_for_text("ZOR.EXE updated")) << session.screen().dump();
    EXPECT_NE(game.folder.read("ZOR.EXE"), game.made_exe);
    session.send_keys({"q"});
    EXPECT_EQ(session.wait_for_exit(), 0);
}

// The state HISTORY marks as the file's, and whether each kept state of
// it can be read back.
struct history_seen {
    std::optional<std::int64_t> marked;
    std::size_t kept = 0;
    bool all_reachable = true;
};

// The bytes zoredit keeps states of: ZOR.EXE's rules region, a saved
// game's unit block.
std::vector<std::uint8_t> edited_bytes(const game_folder& game, const std::string& file) {
    const std::vector<std::uint8_t> whole = game.folder.read(file);
    if (file == "ZOR.EXE")
        return testing::region_of(whole, fixture::fixture_options{}.rules_offset);
    const auto from = whole.begin() + static_cast<std::ptrdiff_t>(save_unit_offset);
    return {from, from + static_cast<std::ptrdiff_t>(save_unit_block_size)};
}

history_seen see_history(const game_folder& game, const std::string& file) {
    history_seen seen;
    auto store = history_store::open(game.path().string(), history_store::access::read);
    EXPECT_TRUE(store.ok()) << problem_line(unusable_history_problem(store.error(), "ZOR.EXE"));
    if (!store) return seen;
    const auto found = store->find_state(file, edited_bytes(game, file));
    if (found && *found) seen.marked = (*found)->number;
    const auto states = store->list_states(file);
    EXPECT_TRUE(states.ok());
    if (!states) return seen;
    seen.kept = states->size();
    for (const history_state& state : *states)
        seen.all_reachable = seen.all_reachable && store->state_bytes(file, state.number).ok();
    return seen;
}

// A command killed, after the same two IMPORTs (and, for REDO, an UNDO).
struct killed_command {
    std::string name;  // the test's name
    std::vector<std::string> setup_after;
    std::vector<std::string> command;
    std::vector<std::string> files;  // the files the command writes
    bool in_place = false;
};

// Names the case in the test's listing in place of its bytes.
void PrintTo(const killed_command& c, std::ostream* os) { *os << c.name; }

class HistoryKillCommand : public ::testing::TestWithParam<killed_command> {};

// Each command is a test of its own, so that they run side by side: every
// one of them starts zoredit under strace dozens of times.
INSTANTIATE_TEST_SUITE_P(
    Commands, HistoryKillCommand,
    ::testing::Values(
        killed_command{"Import", {}, {"IMPORT", "c.toml"}, {"ZOR.EXE"}},
        killed_command{"Undo", {}, {"UNDO"}, {"ZOR.EXE"}},
        killed_command{"Redo", {"UNDO"}, {"REDO"}, {"ZOR.EXE"}},
        killed_command{"Restore", {}, {"RESTORE", "@1"}, {"ZOR.EXE"}},
        // Two saved games: their states are kept together, then each is written.
        killed_command{
            "ApplyTwo", {}, {"APPLY", "ZORIL0.SVE", "ZORIL1.SVE"}, {"ZORIL0.SVE", "ZORIL1.SVE"}},
        killed_command{"ApplyInPlace", {}, {"APPLY", "ZORIL0.SVE"}, {"ZORIL0.SVE"}, true}),
    [](const ::testing::TestParamInfo<killed_command>& test) { return test.param.name; });

// Killed at each write and each flush of IMPORT, UNDO, REDO, RESTORE and
// APPLY (by a new file, and in place for a saved game with a second
// name), the history's own among them: the file is wholly as it was or as
// the command makes it, HISTORY marks the state that holds it, and every
// kept state can be read back.
TEST_P(HistoryKillCommand, AKillAtAnyStepLeavesHistoryTrue) {
    const std::string strace = "/usr/bin/strace";
    if (!std::filesystem::exists(strace)) GTEST_SKIP() << strace << " is not installed";
    const std::string mod_a = "format = 1\nterrain = [ { name = \"Meadow\", food = 90 } ]\n";
    const std::string mod_b = "format = 1\nterrain = [ { name = \"Meadow\", food = 80 } ]\n";
    {
        const killed_command& c = GetParam();
        // What the command makes, run without a kill.
        const auto prepare = [&](game_folder& game) {
            game.folder.write_text("A.TOML", mod_a);
            game.folder.write_text("B.TOML", mod_b);
            game.folder.write_text("C.TOML", mod_a);
            EXPECT_EQ(game.run_zoredit({"IMPORT", "a.toml"}).exit_status, 0);
            EXPECT_EQ(game.run_zoredit({"IMPORT", "b.toml"}).exit_status, 0);
            if (!c.setup_after.empty()) {
                EXPECT_EQ(game.run_zoredit(c.setup_after).exit_status, 0);
            }
            if (c.files.size() > 1) {
                game.folder.write("ZORIL1.SVE", game.folder.read("ZORIL0.SVE"));
            }
            if (c.in_place) {
                std::filesystem::create_hard_link(game.file(c.files.front()),
                                                  game.file("SECOND.SVE"));
            }
        };
        game_folder reference;
        prepare(reference);
        std::vector<std::vector<std::uint8_t>> before;
        for (const std::string& file : c.files) before.push_back(reference.folder.read(file));
        ASSERT_EQ(reference.run_zoredit(c.command).exit_status, 0);
        std::vector<std::vector<std::uint8_t>> after;
        for (const std::string& file : c.files) after.push_back(reference.folder.read(file));
        ASSERT_NE(before, after);
        for (const std::string syscall : {"pwrite64", "write", "fsync", "fdatasync", "rename"}) {
            for (int nth = 1;; ++nth) {
                SCOPED_TRACE(c.command.front() + (c.in_place ? " in place " : " ") + syscall + " " +
                             std::to_string(nth));
                game_folder game;
                prepare(game);
                std::vector<std::string> argv{
                    strace,        "-f",
                    "-o",          "/dev/null",
                    "-e",          "trace=" + syscall,
                    "-e",          "inject=" + syscall + ":signal=KILL:when=" + std::to_string(nth),
                    ZOREDIT_BINARY};
                argv.insert(argv.end(), c.command.begin(), c.command.end());
                const program_result killed =
                    testing::run_with_deadline(game.path(), argv, std::chrono::seconds(30));
                game.run_zoredit({"HISTORY"});  // the next start undoes a torn write
                for (std::size_t f = 0; f < c.files.size(); ++f) {
                    SCOPED_TRACE(c.files[f]);
                    const std::vector<std::uint8_t> now = game.folder.read(c.files[f]);
                    EXPECT_TRUE(now == before[f] || now == after[f]);
                    const history_seen seen = see_history(game, c.files[f]);
                    // A saved game killed before its first states were kept has none.
                    EXPECT_TRUE(seen.marked.has_value() || seen.kept == 0)
                        << "HISTORY marks none of " << seen.kept << " states";
                    EXPECT_TRUE(seen.all_reachable);
                }
                if (killed.exit_status == 0) break;
                ASSERT_EQ(killed.exit_status, 128 + SIGKILL) << "strace could not trace zoredit";
                ASSERT_LT(nth, 40);
            }
        }
    }
}

// APPLY keeps the states of all its saved games in one transaction and
// syncs the folder once for them all: about one sync for each game, where
// a write of its own for each would take three or more (its state, its
// file, its folder).
TEST(HistoryCost, ApplySyncsAboutOnceForEachSavedGame) {
    const std::string strace = "/usr/bin/strace";
    if (!std::filesystem::exists(strace)) GTEST_SKIP() << strace << " is not installed";
    constexpr std::size_t games = 8;
    game_folder game;
    std::vector<std::string> command{"APPLY"};
    for (std::size_t i = 0; i < games; ++i) {
        const std::string name = "ZORIL" + std::to_string(i) + ".SVE";
        if (i > 0) game.folder.write(name, game.folder.read("ZORIL0.SVE"));
        command.push_back(name);
    }
    // The first APPLY makes each game's backup; the second is the one measured.
    ASSERT_EQ(game.run_zoredit(command).exit_status, 0);
    game.folder.write_text("A.TOML",
                           "format = 1\nunits = [ { name = \"Thornguard\", atk = 6 } ]\n");
    ASSERT_EQ(game.run_zoredit({"IMPORT", "a.toml"}).exit_status, 0);
    std::vector<std::string> argv{
        strace, "-f", "-o", "syncs.txt", "-e", "trace=fsync,fdatasync", ZOREDIT_BINARY};
    argv.insert(argv.end(), command.begin(), command.end());
    const program_result traced = testing::run_with_deadline(game.path(), argv);
    ASSERT_EQ(traced.exit_status, 0) << traced.output;
    EXPECT_NE(traced.output.find("ZORIL7.SVE: 1 value changed"), std::string::npos)
        << traced.output;
    const std::string trace = game.folder.read_text("syncs.txt");
    std::size_t syncs = 0;
    for (std::size_t at = trace.find("sync("); at != std::string::npos;
         at = trace.find("sync(", at + 1))
        ++syncs;
    EXPECT_GE(syncs, games);
    EXPECT_LE(syncs, games + 6);
}

// UNDO from a file changed outside zoredit, on a disk that fills at each
// write in turn (the history's own among them): either the state it
// replaces is kept and the file moved, or nothing changed.
TEST(HistoryKill, UndoOnAFullDiskKeepsTheStateItReplacesOrChangesNothing) {
    const std::string strace = "/usr/bin/strace";
    if (!std::filesystem::exists(strace)) GTEST_SKIP() << strace << " is not installed";
    const std::string mod_a = "format = 1\nterrain = [ { name = \"Meadow\", food = 90 } ]\n";
    const std::string mod_b = "format = 1\nterrain = [ { name = \"Meadow\", food = 80 } ]\n";
    // ZOR.EXE as an IMPORT in another folder leaves it: a change no state holds.
    game_folder other;
    other.folder.write_text("B.TOML", mod_b);
    ASSERT_EQ(other.run_zoredit({"IMPORT", "b.toml"}).exit_status, 0);
    const std::vector<std::uint8_t> by_hand = other.folder.read("ZOR.EXE");
    for (int nth = 1;; ++nth) {
        SCOPED_TRACE("pwrite64 " + std::to_string(nth));
        game_folder game;
        game.folder.write_text("A.TOML", mod_a);
        ASSERT_EQ(game.run_zoredit({"IMPORT", "a.toml"}).exit_status, 0);
        const std::vector<std::uint8_t> imported = game.folder.read("ZOR.EXE");
        game.folder.write("ZOR.EXE", by_hand);
        const program_result full = testing::run_with_deadline(
            game.path(),
            {strace, "-f", "-o", "/dev/null", "-e", "trace=pwrite64", "-e",
             "inject=pwrite64:error=ENOSPC:when=" + std::to_string(nth), ZOREDIT_BINARY, "UNDO"},
            std::chrono::seconds(30));
        const std::vector<std::uint8_t> now = game.folder.read("ZOR.EXE");
        const history_seen seen = see_history(game, "ZOR.EXE");
        EXPECT_TRUE(seen.all_reachable);
        if (now == imported) {
            // Moved: the hand's change is a kept state UNDO can come back from.
            auto store = history_store::open(game.path().string(), history_store::access::read);
            ASSERT_TRUE(store.ok());
            const auto kept = store->find_state("ZOR.EXE", edited_bytes(game, "ZOR.EXE"));
            EXPECT_TRUE(kept.ok() && kept->has_value());
            const auto hand = store->find_state(
                "ZOR.EXE", testing::region_of(by_hand, fixture::fixture_options{}.rules_offset));
            EXPECT_TRUE(hand.ok() && hand->has_value()) << "the state UNDO replaced is lost";
        } else {
            EXPECT_EQ(now, by_hand);
        }
        if (full.exit_status == 0 && now == imported) break;
        ASSERT_LT(nth, 80);
    }
}

}  // namespace
}  // namespace zor
