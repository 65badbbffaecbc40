// HISTORY, UNDO, REDO and DIFF @N run as the real program in a game folder,
// after the writes that keep versions in ZOREDIT.HIS.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "files/history_keeping.h"
#include "files/history_record.h"
#include "files/history_store.h"
#include "fixture/fixture.h"
#include "game_bytes.h"
#include "shell/words.h"
#include "temp_folder.h"

namespace zor {
namespace {

using testing::game_folder;
using testing::program_result;
using byte_vector = std::vector<std::uint8_t>;

constexpr const char* change_a = "format = 1\nterrain = [ { name = \"Meadow\", food = 90 } ]\n";
constexpr const char* change_b =
    "format = 1\nimprovements = [ { name = \"Elder Hall\", cost = 65, maint = 90 } ]\n";
constexpr const char* change_c =
    "format = 1\nunits = [ { name = \"Thornguard\", tech = \"NONE\" } ]\n";

// The output with each date and time (2026-12-17 14:02) as WHEN: what
// HISTORY and UNDO print, but for the clock.
std::string masked(const std::string& output) {
    static const std::string shape = "dddd-dd-dd dd:dd";
    std::string text = output;
    for (std::size_t at = 0; at + shape.size() <= text.size(); ++at) {
        bool fits = true;
        for (std::size_t i = 0; fits && i < shape.size(); ++i) {
            const char c = text[at + i];
            fits = shape[i] == 'd' ? c >= '0' && c <= '9' : c == shape[i];
        }
        if (fits) text.replace(at, shape.size(), "WHEN");
    }
    return text;
}

void expect_lines(const std::string& output, const std::vector<std::string>& lines) {
    std::string expected;
    for (const std::string& line : lines) expected += line + "\n";
    EXPECT_EQ(masked(output), expected);
}

// Three writes of ZOR.EXE and an APPLY, each state kept.
struct written_folder {
    written_folder() {
        game.folder.write_text("A.TOML", change_a);
        game.folder.write_text("B.TOML", change_b);
        game.folder.write_text("C.TOML", change_c);
        states.push_back(game.made_exe);
        for (const char* mod : {"a.toml", "b.toml", "c.toml"}) {
            const program_result result = game.run_zoredit({"IMPORT", mod});
            EXPECT_EQ(result.exit_status, 0) << result.output;
            states.push_back(game.folder.read("ZOR.EXE"));
        }
        save_before = game.folder.read("ZORIL0.SVE");
        const program_result applied = game.run_zoredit({"APPLY", "ZORIL0.SVE"});
        EXPECT_EQ(applied.exit_status, 0) << applied.output;
        // "ZORIL0.SVE: 12 values changed"
        const std::size_t from = applied.output.find(": ") + 2;
        apply_changes = applied.output.substr(from, applied.output.find(" values") - from);
    }
    game_folder game;
    std::vector<byte_vector> states;  // ZOR.EXE before the first write and after each
    byte_vector save_before;
    std::string apply_changes;  // how many values APPLY changed, as it said
};

TEST(HistoryCommands, HistoryListsEachVersionNewestFirst) {
    written_folder written;
    const game_folder& game = written.game;
    const program_result listed = game.run_zoredit({"HISTORY"});
    EXPECT_EQ(listed.exit_status, 0);
    expect_lines(listed.output, {
                                    "4  WHEN  IMPORT C.TOML: 1 value changed (ZOR.EXE is this "
                                    "version now)",
                                    "3  WHEN  IMPORT B.TOML: 2 values changed",
                                    "2  WHEN  IMPORT A.TOML: 1 value changed",
                                    "1  WHEN  as zoredit first found it",
                                });
    const program_result saved = game.run_zoredit({"history", "zoril0.sve"});
    EXPECT_EQ(saved.exit_status, 0);
    expect_lines(saved.output, {"2  WHEN  APPLY: " + written.apply_changes +
                                    " values changed (ZORIL0.SVE is this version now)",
                                "1  WHEN  as zoredit first found it"});

    game_folder fresh;
    const program_result none = fresh.run_zoredit({"HISTORY"});
    EXPECT_EQ(none.output, "ZOR.EXE: no versions kept in ZOREDIT.HIS\n");
    EXPECT_EQ(none.exit_status, 0);
    EXPECT_FALSE(fresh.folder.exists(history_file_name));
}

// UNDO goes to the state the file's own state was made from, REDO to the
// newest made from it; both are listed as moves, and make no new state.
TEST(HistoryCommands, UndoGoesBackOneWriteAtATimeAndRedoForwardAgain) {
    written_folder written;
    const game_folder& game = written.game;
    const auto& states = written.states;
    const struct {
        const char* word;
        std::size_t state;  // ZOR.EXE afterwards
        std::string line;
    } steps[] = {
        {"UNDO", 2, "ZOR.EXE: back to version 3 (IMPORT B.TOML, WHEN); 1 value changed"},
        {"undo", 1, "ZOR.EXE: back to version 2 (IMPORT A.TOML, WHEN); 2 values changed"},
        {"UNDO", 0,
         "ZOR.EXE: back to version 1 (as zoredit first found it, WHEN); 1 value changed"},
        {"REDO", 1, "ZOR.EXE: forward to version 2 (IMPORT A.TOML, WHEN); 1 value changed"},
        {"REDO", 2, "ZOR.EXE: forward to version 3 (IMPORT B.TOML, WHEN); 2 values changed"},
        {"UNDO --redo", 3, "ZOR.EXE: forward to version 4 (IMPORT C.TOML, WHEN); 1 value changed"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.word) + " to state " + std::to_string(step.state));
        std::vector<std::string> words{step.word};
        if (words[0] == "UNDO --redo") words = {"UNDO", "--redo"};
        const program_result result = game.run_zoredit(words);
        EXPECT_EQ(result.exit_status, 0) << result.output;
        expect_lines(result.output, {step.line});
        EXPECT_EQ(game.folder.read("ZOR.EXE"), states[step.state]);
    }
    const program_result beyond = game.run_zoredit({"REDO"});
    EXPECT_EQ(beyond.output, "ZOR.EXE: nothing to redo in ZOREDIT.HIS\n");
    EXPECT_EQ(beyond.exit_status, 1);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), states[3]);
    // ZOR.BAK stays the oldest state.
    EXPECT_EQ(game.folder.read("ZOR.BAK"), states[0]);
    // No move made a state; each is a line of its own.
    expect_lines(game.run_zoredit({"HISTORY"}).output,
                 {"-  WHEN  REDO to version 4 (IMPORT C.TOML, WHEN)",
                  "-  WHEN  REDO to version 3 (IMPORT B.TOML, WHEN)",
                  "-  WHEN  REDO to version 2 (IMPORT A.TOML, WHEN)",
                  "-  WHEN  UNDO to version 1 (as zoredit first found it, WHEN)",
                  "-  WHEN  UNDO to version 2 (IMPORT A.TOML, WHEN)",
                  "-  WHEN  UNDO to version 3 (IMPORT B.TOML, WHEN)",
                  "4  WHEN  IMPORT C.TOML: 1 value changed (ZOR.EXE is this version now)",
                  "3  WHEN  IMPORT B.TOML: 2 values changed",
                  "2  WHEN  IMPORT A.TOML: 1 value changed", "1  WHEN  as zoredit first found it"});

    // Back to the start, past which there is nothing.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(game.run_zoredit({"UNDO"}).exit_status, 0);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), states[0]);
    const program_result first = game.run_zoredit({"UNDO"});
    EXPECT_EQ(first.output, "ZOR.EXE: nothing to undo in ZOREDIT.HIS\n");
    EXPECT_EQ(first.exit_status, 1);

    // A write after an undo: made from the state UNDO went to, it is what
    // REDO reaches from there, and REDO has nothing beyond it.
    EXPECT_EQ(game.run_zoredit({"REDO"}).exit_status, 0);
    EXPECT_EQ(game.run_zoredit({"IMPORT", "c.toml"}).exit_status, 0);
    const byte_vector after_c = game.folder.read("ZOR.EXE");
    EXPECT_EQ(game.run_zoredit({"REDO"}).exit_status, 1);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), after_c);
    EXPECT_EQ(game.run_zoredit({"UNDO"}).exit_status, 0);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), states[1]);
    const program_result redo = game.run_zoredit({"REDO"});
    expect_lines(redo.output,
                 {"ZOR.EXE: forward to version 5 (IMPORT C.TOML, WHEN); 1 value changed"});
}

// Where the file stands is read from its content, whatever was done to it
// by hand: a backup copied back is the state it holds, and a change by
// hand is kept as a state of its own before anything replaces it.
TEST(HistoryCommands, TheFilesContentDecidesWhereItStands) {
    written_folder written;
    const game_folder& game = written.game;
    const auto& states = written.states;

    // cp ZOR.BAK ZOR.EXE: the file is the first state; nothing to undo.
    game.folder.write("ZOR.EXE", game.folder.read("ZOR.BAK"));
    EXPECT_NE(masked(game.run_zoredit({"HISTORY"}).output)
                  .find("1  WHEN  as zoredit first found it (ZOR.EXE is this version now)"),
              std::string::npos);
    const program_result undo_first = game.run_zoredit({"UNDO"});
    EXPECT_EQ(undo_first.output, "ZOR.EXE: nothing to undo in ZOREDIT.HIS\n");
    EXPECT_EQ(game.folder.read("ZOR.EXE"), states[0]);
    EXPECT_EQ(game.run_zoredit({"REDO"}).exit_status, 0);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), states[1]);

    // Changed by hand: here, as IMPORT makes it in another folder.
    game_folder other;
    other.folder.write("ZOR.EXE", states[1]);
    other.folder.write_text("HAND.TOML",
                            "format = 1\nterrain = [ { name = \"Meadow\", food = 77 } ]\n");
    ASSERT_EQ(other.run_zoredit({"IMPORT", "hand.toml"}).exit_status, 0);
    const byte_vector by_hand = other.folder.read("ZOR.EXE");
    game.folder.write("ZOR.EXE", by_hand);
    const program_result listed = game.run_zoredit({"HISTORY"});
    EXPECT_EQ(
        listed.output.rfind("ZOR.EXE is none of these versions (changed outside zoredit)\n", 0), 0U)
        << listed.output;
    EXPECT_EQ(listed.output.find("is this version now"), std::string::npos) << listed.output;
    // REDO does not write over it; UNDO keeps it, then goes back to the
    // state zoredit last wrote; REDO comes back to it.
    EXPECT_EQ(game.run_zoredit({"REDO"}).exit_status, 1);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), by_hand);
    const program_result undone = game.run_zoredit({"UNDO"});
    expect_lines(undone.output,
                 {"ZOR.EXE: back to version 2 (IMPORT A.TOML, WHEN); 1 value changed"});
    EXPECT_EQ(game.folder.read("ZOR.EXE"), states[1]);
    EXPECT_NE(masked(game.run_zoredit({"HISTORY"}).output)
                  .find("5  WHEN  changed outside zoredit: 1 value changed"),
              std::string::npos);
    const program_result redone = game.run_zoredit({"REDO"});
    expect_lines(
        redone.output,
        {"ZOR.EXE: forward to version 5 (changed outside zoredit, WHEN); 1 value changed"});
    EXPECT_EQ(game.folder.read("ZOR.EXE"), by_hand);
}

// A folder whose names were lower-cased (as copying a DOS game often
// leaves it) keeps its history: found in any case, never made twice.
TEST(HistoryCommands, ALowerCasedFolderKeepsItsHistory) {
    written_folder written;
    const game_folder& game = written.game;
    const std::string before = game.run_zoredit({"HISTORY"}).output;
    for (const char* name : {"ZOR.EXE", "ZOR.BAK", "ZOREDIT.HIS", "ZORIL0.SVE"}) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::filesystem::rename(game.file(name), game.file(lower));
    }
    EXPECT_EQ(game.run_zoredit({"HISTORY"}).output, before);
    const program_result undone = game.run_zoredit({"UNDO"});
    EXPECT_EQ(undone.exit_status, 0) << undone.output;
    EXPECT_EQ(game.folder.read("zor.exe"), written.states[2]);
    EXPECT_FALSE(game.folder.exists(history_file_name));
    EXPECT_EQ(game.run_zoredit({"UNDO", "ZORIL0.SVE"}).exit_status, 0);
    EXPECT_EQ(game.folder.read("zoril0.sve"), written.save_before);
}

// A saved game reached through a link is versioned where it really is,
// under that folder's lock, and HISTORY through the link finds it there.
TEST(HistoryCommands, ASavedGameBehindALinkIsVersionedWhereItIs) {
    game_folder game;
    std::filesystem::create_directory(game.file("saves"));
    std::filesystem::rename(game.file("ZORIL0.SVE"), game.file("saves/ZORIL0.SVE"));
    std::filesystem::create_symlink("saves/ZORIL0.SVE", game.file("ZORIL0.SVE"));
    game.folder.write_text("A.TOML", change_c);
    ASSERT_EQ(game.run_zoredit({"IMPORT", "a.toml"}).exit_status, 0);
    const byte_vector save_before = game.folder.read("saves/ZORIL0.SVE");
    const program_result applied = game.run_zoredit({"APPLY", "ZORIL0.SVE"});
    ASSERT_EQ(applied.exit_status, 0) << applied.output;
    EXPECT_TRUE(game.folder.exists("saves/ZOREDIT.HIS"));
    const program_result listed = game.run_zoredit({"HISTORY", "ZORIL0.SVE"});
    EXPECT_NE(listed.output.find("APPLY"), std::string::npos) << listed.output;
    EXPECT_NE(listed.output.find("(ZORIL0.SVE is this version now)"), std::string::npos)
        << listed.output;
    EXPECT_EQ(game.run_zoredit({"UNDO", "ZORIL0.SVE"}).exit_status, 0);
    EXPECT_EQ(game.folder.read("saves/ZORIL0.SVE"), save_before);
    EXPECT_TRUE(std::filesystem::is_symlink(game.file("ZORIL0.SVE")));
}

// The history takes the permission bits of the file whose states it
// keeps; one its owner made read-only is not written, and a move between
// states then writes nothing, as it could lose the state it replaces.
TEST(HistoryCommands, TheHistoryTakesTheFilesModeAndAReadOnlyOneStopsUndo) {
    game_folder game;
    ASSERT_EQ(::chmod(game.file("ZOR.EXE").c_str(), 0600), 0);
    game.folder.write_text("A.TOML", change_a);
    ASSERT_EQ(game.run_zoredit({"IMPORT", "a.toml"}).exit_status, 0);
    struct stat info {};
    ASSERT_EQ(::stat(game.file(history_file_name).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600U);

    const byte_vector imported = game.folder.read("ZOR.EXE");
    ASSERT_EQ(::chmod(game.file(history_file_name).c_str(), 0400), 0);
    const program_result undo =
        testing::run_with_deadline(game.path(), {ZOREDIT_BINARY, "UNDO"}, std::chrono::seconds(10),
                                   testing::error_output::collected);
    EXPECT_EQ(undo.exit_status, 1);
    EXPECT_NE(undo.output.find("zoredit: ZOREDIT.HIS is read-only (chmod u+w ZOREDIT.HIS to allow "
                               "it); versions are not kept in it"),
              std::string::npos)
        << undo.output;
    EXPECT_EQ(game.folder.read("ZOR.EXE"), imported);
    // Listing needs no write.
    EXPECT_EQ(game.run_zoredit({"HISTORY"}).exit_status, 0);
}

// A kept state that holds no rules (a region without its first terrain
// name, a unit block without the units' names) is never written back.
TEST(HistoryCommands, AStateThatHoldsNoRulesIsNeverWritten) {
    written_folder written;
    const game_folder& game = written.game;
    {
        auto store = history_store::open(game.path().string(), history_store::access::write);
        ASSERT_TRUE(store.ok()) << problem_line(unusable_history_problem(store.error(), "ZOR.EXE"));
        ASSERT_TRUE(store->begin());
        ASSERT_TRUE(store->add_state("ZOR.EXE", "IMPORT BROKEN.TOML", 4, std::nullopt,
                                     byte_vector(rules_region_size, 0x20), 0));
        ASSERT_TRUE(store->commit());
    }
    const program_result restored = game.run_zoredit({"RESTORE", "@5"});
    EXPECT_EQ(restored.exit_status, 1);
    EXPECT_NE(restored.output.find("holds no rules; nothing was written"), std::string::npos)
        << restored.output;
    EXPECT_EQ(game.folder.read("ZOR.EXE"), written.states[3]);
    // REDO would reach it (the newest made from the file's state): refused too.
    const program_result redone = game.run_zoredit({"REDO"});
    EXPECT_EQ(redone.exit_status, 1);
    EXPECT_NE(redone.output.find("holds no rules"), std::string::npos) << redone.output;
    EXPECT_EQ(game.folder.read("ZOR.EXE"), written.states[3]);
}

// UNDO writes as every write does: not while another zoredit writes in
// the folder, and after the file's backup.
TEST(HistoryCommands, UndoWritesThroughTheLockAndTheBackup) {
    written_folder written;
    const game_folder& game = written.game;
    {
        const int folder = ::open(game.path().c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_EQ(::flock(folder, LOCK_EX), 0);
        const program_result locked = game.run_zoredit({"UNDO"});
        ::close(folder);
        EXPECT_EQ(locked.output,
                  "ZOR.EXE is being written by another zoredit; nothing was written\n\n");
        EXPECT_EQ(locked.exit_status, 1);
        EXPECT_EQ(game.folder.read("ZOR.EXE"), written.states[3]);
    }
    std::filesystem::remove(game.file("ZOR.BAK"));
    const program_result undone = game.run_zoredit({"UNDO"});
    EXPECT_EQ(undone.exit_status, 0);
    expect_lines(undone.output,
                 {"ZOR.EXE: back to version 3 (IMPORT B.TOML, WHEN); 1 value changed",
                  "Backup of ZOR.EXE written to ZOR.BAK"});
    EXPECT_EQ(game.folder.read("ZOR.BAK"), written.states[3]);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), written.states[2]);
}

TEST(HistoryCommands, UndoOfASavedGamePutsItsUnitBlockBack) {
    written_folder written;
    const game_folder& game = written.game;
    const byte_vector applied = game.folder.read("ZORIL0.SVE");
    ASSERT_NE(applied, written.save_before);
    const program_result undone = game.run_zoredit({"UNDO", "zoril0.sve"});
    EXPECT_EQ(undone.exit_status, 0) << undone.output;
    expect_lines(undone.output, {"ZORIL0.SVE: back to version 1 (as zoredit first found it, "
                                 "WHEN); " +
                                 written.apply_changes + " values changed"});
    EXPECT_EQ(game.folder.read("ZORIL0.SVE"), written.save_before);
    // ZOR.EXE's versions are its own.
    EXPECT_EQ(game.folder.read("ZOR.EXE"), written.states[3]);
    EXPECT_EQ(game.run_zoredit({"REDO", "ZORIL0.SVE"}).exit_status, 0);
    EXPECT_EQ(game.folder.read("ZORIL0.SVE"), applied);
}

// RESTORE @N moves to any kept state; a number no state has, or a state
// that holds no rules, writes nothing.
TEST(HistoryCommands, RestoreMovesToAnyKeptState) {
    written_folder written;
    const game_folder& game = written.game;
    const program_result restored = game.run_zoredit({"RESTORE", "@2"});
    EXPECT_EQ(restored.exit_status, 0) << restored.output;
    expect_lines(restored.output,
                 {"ZOR.EXE: now version 2 (IMPORT A.TOML, WHEN); 3 values changed"});
    EXPECT_EQ(game.folder.read("ZOR.EXE"), written.states[1]);
    const program_result again = game.run_zoredit({"RESTORE", "@2"});
    expect_lines(again.output, {"ZOR.EXE is version 2 (IMPORT A.TOML, WHEN) already"});
    EXPECT_EQ(again.exit_status, 0);
    const program_result saved = game.run_zoredit({"RESTORE", "@1", "zoril0.sve"});
    EXPECT_EQ(saved.exit_status, 0) << saved.output;
    EXPECT_EQ(game.folder.read("ZORIL0.SVE"), written.save_before);

    for (const char* word : {"@0", "@-1", "2", "@x"}) {
        SCOPED_TRACE(word);
        const program_result wrong = game.run_zoredit({"RESTORE", word});
        EXPECT_EQ(wrong.output,
                  "RESTORE takes a version's number, as HISTORY lists them: zoredit RESTORE @2\n");
        EXPECT_EQ(wrong.exit_status, 1);
    }
    const program_result missing = game.run_zoredit({"RESTORE", "@9"});
    EXPECT_EQ(missing.output, "ZOREDIT.HIS: no version @9 of ZOR.EXE\n\n");
    EXPECT_EQ(missing.exit_status, 1);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), written.states[1]);
}

TEST(HistoryCommands, DiffWithAVersionComparesAsDiffDoes) {
    written_folder written;
    const game_folder& game = written.game;
    // Version 1 is what ZOR.BAK holds: the state before the first write.
    // The lines are a file's; the second header names the version.
    const program_result with_backup = game.run_zoredit({"DIFF", "ZOR.BAK"});
    const program_result with_first = game.run_zoredit({"DIFF", "@1"});
    const std::string backup_headers = "--- ZOR.EXE (now)\n+++ ZOR.BAK\n";
    ASSERT_EQ(with_backup.output.rfind(backup_headers, 0), 0U) << with_backup.output;
    EXPECT_EQ(masked(with_first.output),
              "--- ZOR.EXE (now)\n+++ version 1 (as zoredit first found it, WHEN)\n" +
                  with_backup.output.substr(backup_headers.size()));
    EXPECT_EQ(with_first.exit_status, 1);
    EXPECT_NE(with_backup.output, backup_headers);
    // @-1: the version the file's own was made from, as the README shows it.
    game.folder.write("B.EXE", written.states[2]);
    const program_result with_last = game.run_zoredit({"DIFF", "@-1"});
    const std::string difference = "units 1 \"Thornguard\": tech \"None\" -> \"Warden Codes\"";
    EXPECT_EQ(game.run_zoredit({"DIFF", "b.exe"}).output,
              "--- ZOR.EXE (now)\n+++ B.EXE\n" + difference + "\n");
    expect_lines(with_last.output,
                 {"--- ZOR.EXE (now)", "+++ version 3 (IMPORT B.TOML, WHEN)", difference});
    EXPECT_EQ(game.run_zoredit({"DIFF", "@3"}).output, with_last.output);
    EXPECT_EQ(game.run_zoredit({"DIFF", "@4"}).output, "");
    EXPECT_EQ(game.run_zoredit({"DIFF", "@4"}).exit_status, 0);

    const program_result missing = game.run_zoredit({"DIFF", "@9"});
    EXPECT_EQ(missing.output, "ZOREDIT.HIS: no version @9 of ZOR.EXE\n\n");
    EXPECT_EQ(missing.exit_status, 2);
}

// A history in the record format of earlier versions is carried over into
// the database by the first write, and kept under ZOREDIT.HIS.OLD.
TEST(HistoryCommands, AnEarlierHistoryIsCarriedOverAndKept) {
    game_folder game;
    history_record record;
    record.version = 1;
    record.time = 1700000000;
    record.file = "ZOR.EXE";
    record.writer = "IMPORT OLD.TOML";
    record.bytes = testing::region_of(game.made_exe, fixture::fixture_options{}.rules_offset);
    record.changed = 1;
    byte_vector old(history_header.begin(), history_header.end());
    const byte_vector encoded = encode_history_record(record);
    old.insert(old.end(), encoded.begin(), encoded.end());
    game.folder.write(history_file_name, old);
    const program_result listed = game.run_zoredit({"HISTORY"});
    EXPECT_EQ(listed.exit_status, 0) << listed.output;
    EXPECT_NE(listed.output.find("before IMPORT OLD.TOML"), std::string::npos) << listed.output;
    EXPECT_EQ(game.folder.read(history_file_name), old);  // reading changes nothing

    game.folder.write_text("A.TOML", change_a);
    ASSERT_EQ(game.run_zoredit({"IMPORT", "a.toml"}).exit_status, 0);
    EXPECT_EQ(game.folder.read(old_history_file_name), old);
    const program_result after = game.run_zoredit({"HISTORY"});
    EXPECT_NE(after.output.find("before IMPORT OLD.TOML"), std::string::npos) << after.output;
    EXPECT_NE(after.output.find("IMPORT A.TOML"), std::string::npos) << after.output;
}

// The history never stops a write it cannot keep: a batch command names
// why on standard error and the write goes on; a move between states
// (UNDO) writes nothing then, as it could lose the state it replaces.
TEST(HistoryCommands, AHistoryThatCannotBeWrittenIsToldAndTheWriteGoesOn) {
    const struct {
        const char* what;
        void (*make)(const game_folder& game);
        const char* reason;
    } cases[] = {
        {"a folder of that name",
         [](const game_folder& game) {
             std::filesystem::create_directory(game.file(history_file_name));
         },
         "ZOREDIT.HIS is a folder, not a history; versions are not kept (remove it: rmdir "
         "ZOREDIT.HIS)"},
        {"another file of that name",
         [](const game_folder& game) { game.folder.write_text(history_file_name, "notes\n"); },
         "ZOREDIT.HIS is damaged: file is not a database; versions are not kept in it; move it "
         "away to start a new one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game_folder game;
        c.make(game);
        game.folder.write_text("A.TOML", change_a);
        const program_result result = game.run_zoredit({"IMPORT", "a.toml"});
        EXPECT_EQ(result.output, std::string("zoredit: ") + c.reason +
                                     "; the version of ZOR.EXE this write replaces is not kept\n"
                                     "A.TOML: 1 value changed in 1 record; ZOR.EXE updated\n"
                                     "Backup of ZOR.EXE written to ZOR.BAK\n");
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_NE(game.folder.read("ZOR.EXE"), game.made_exe);
    }
}

}  // namespace
}  // namespace zor
