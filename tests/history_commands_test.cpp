// HISTORY, UNDO, REDO and DIFF @N run as the real program in a game folder,
// after the writes that keep versions in ZOREDIT.HIS.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "files/history_file.h"
#include "game_bytes.h"
#include "rules/history_record.h"
#include "temp_folder.h"

namespace zor {
namespace {

using testing::game_folder;
using testing::program_result;
using bytes = std::vector<std::uint8_t>;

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
            const program_result result = game.run({"IMPORT", mod});
            EXPECT_EQ(result.exit_status, 0) << result.output;
            states.push_back(game.folder.read("ZOR.EXE"));
        }
        save_before = game.folder.read("ZORIL0.SVE");
        const program_result applied = game.run({"APPLY", "ZORIL0.SVE"});
        EXPECT_EQ(applied.exit_status, 0) << applied.output;
        // "ZORIL0.SVE: 12 values changed"
        const std::size_t from = applied.output.find(": ") + 2;
        apply_changes = applied.output.substr(from, applied.output.find(" values") - from);
    }
    game_folder game;
    std::vector<bytes> states;  // ZOR.EXE before the first write and after each
    bytes save_before;
    std::string apply_changes;  // how many values APPLY changed, as it said
};

TEST(HistoryCommands, HistoryListsEachVersionNewestFirst) {
    written_folder written;
    const game_folder& game = written.game;
    const program_result listed = game.run({"HISTORY"});
    EXPECT_EQ(listed.exit_status, 0);
    expect_lines(listed.output, {
                                    "3  WHEN  IMPORT C.TOML: 1 value changed",
                                    "2  WHEN  IMPORT B.TOML: 2 values changed",
                                    "1  WHEN  IMPORT A.TOML: 1 value changed",
                                });
    const program_result saved = game.run({"history", "zoril0.sve"});
    EXPECT_EQ(saved.exit_status, 0);
    expect_lines(saved.output, {"1  WHEN  APPLY: " + written.apply_changes + " values changed"});

    game_folder fresh;
    const program_result none = fresh.run({"HISTORY"});
    EXPECT_EQ(none.output, "ZOR.EXE: no versions kept in ZOREDIT.HIS\n");
    EXPECT_EQ(none.exit_status, 0);
    EXPECT_FALSE(fresh.folder.exists(history_file_name));
}

TEST(HistoryCommands, UndoGoesBackOneWriteAtATimeAndRedoForwardAgain) {
    written_folder written;
    const game_folder& game = written.game;
    const auto& states = written.states;
    const struct {
        const char* word;
        std::size_t state;  // ZOR.EXE afterwards
        std::string line;
    } steps[] = {
        {"UNDO", 2, "ZOR.EXE: back to version 3 (before IMPORT C.TOML, WHEN); 1 value changed"},
        {"undo", 1, "ZOR.EXE: back to version 2 (before IMPORT B.TOML, WHEN); 2 values changed"},
        {"UNDO", 0, "ZOR.EXE: back to version 1 (before IMPORT A.TOML, WHEN); 1 value changed"},
        {"REDO", 1, "ZOR.EXE: forward to version 2 (before IMPORT B.TOML, WHEN); 1 value changed"},
        {"REDO", 2, "ZOR.EXE: forward to version 3 (before IMPORT C.TOML, WHEN); 2 values changed"},
        // The state after the last write was kept by the first UNDO.
        {"REDO", 3, "ZOR.EXE: forward to version 4 (before UNDO, WHEN); 1 value changed"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.word) + " to state " + std::to_string(step.state));
        const program_result result = game.run({step.word});
        EXPECT_EQ(result.exit_status, 0) << result.output;
        expect_lines(result.output, {step.line});
        EXPECT_EQ(game.folder.read("ZOR.EXE"), states[step.state]);
    }
    const program_result beyond = game.run({"UNDO", "--redo"});
    EXPECT_EQ(beyond.output, "ZOR.EXE: nothing to redo in ZOREDIT.HIS\n");
    EXPECT_EQ(beyond.exit_status, 1);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), states[3]);
    // ZOR.BAK stays the oldest state.
    EXPECT_EQ(game.folder.read("ZOR.BAK"), states[0]);

    // Back to the start, past which there is nothing.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(game.run({"UNDO"}).exit_status, 0);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), states[0]);
    const program_result first = game.run({"UNDO"});
    EXPECT_EQ(first.output, "ZOR.EXE: nothing to undo in ZOREDIT.HIS\n");
    EXPECT_EQ(first.exit_status, 1);

    // A write after an undo: REDO has nothing left, UNDO goes back to
    // where the write started.
    EXPECT_EQ(game.run({"REDO"}).exit_status, 0);
    EXPECT_EQ(game.run({"IMPORT", "c.toml"}).exit_status, 0);
    const bytes after_c = game.folder.read("ZOR.EXE");
    EXPECT_EQ(game.run({"REDO"}).exit_status, 1);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), after_c);
    EXPECT_EQ(game.run({"UNDO"}).exit_status, 0);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), states[1]);
}

// UNDO writes as every write does: not while another zoredit writes in
// the folder, and after the file's backup.
TEST(HistoryCommands, UndoWritesThroughTheLockAndTheBackup) {
    written_folder written;
    const game_folder& game = written.game;
    {
        const int folder = ::open(game.path().c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_EQ(::flock(folder, LOCK_EX), 0);
        const program_result locked = game.run({"UNDO"});
        ::close(folder);
        EXPECT_EQ(locked.output,
                  "ZOR.EXE is being written by another zoredit; nothing was written\n\n");
        EXPECT_EQ(locked.exit_status, 1);
        EXPECT_EQ(game.folder.read("ZOR.EXE"), written.states[3]);
    }
    std::filesystem::remove(game.file("ZOR.BAK"));
    const program_result undone = game.run({"UNDO"});
    EXPECT_EQ(undone.exit_status, 0);
    expect_lines(undone.output,
                 {"ZOR.EXE: back to version 3 (before IMPORT C.TOML, WHEN); 1 value changed",
                  "Backup of ZOR.EXE written to ZOR.BAK"});
    EXPECT_EQ(game.folder.read("ZOR.BAK"), written.states[3]);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), written.states[2]);
}

TEST(HistoryCommands, UndoOfASavedGamePutsItsUnitBlockBack) {
    written_folder written;
    const game_folder& game = written.game;
    const bytes applied = game.folder.read("ZORIL0.SVE");
    ASSERT_NE(applied, written.save_before);
    const program_result undone = game.run({"UNDO", "zoril0.sve"});
    EXPECT_EQ(undone.exit_status, 0) << undone.output;
    expect_lines(undone.output, {"ZORIL0.SVE: back to version 1 (before APPLY, WHEN); " +
                                 written.apply_changes + " values changed"});
    EXPECT_EQ(game.folder.read("ZORIL0.SVE"), written.save_before);
    // ZOR.EXE's versions are its own.
    EXPECT_EQ(game.folder.read("ZOR.EXE"), written.states[3]);
    EXPECT_EQ(game.run({"REDO", "ZORIL0.SVE"}).exit_status, 0);
    EXPECT_EQ(game.folder.read("ZORIL0.SVE"), applied);
}

TEST(HistoryCommands, DiffWithAVersionComparesAsDiffDoes) {
    written_folder written;
    const game_folder& game = written.game;
    // Version 1 is what ZOR.BAK holds: the state before the first write.
    // The lines are a file's; the second header names the version.
    const program_result with_backup = game.run({"DIFF", "ZOR.BAK"});
    const program_result with_first = game.run({"DIFF", "@1"});
    const std::string backup_headers = "--- ZOR.EXE (now)\n+++ ZOR.BAK\n";
    ASSERT_EQ(with_backup.output.rfind(backup_headers, 0), 0U) << with_backup.output;
    EXPECT_EQ(masked(with_first.output),
              "--- ZOR.EXE (now)\n+++ version 1 (IMPORT A.TOML, WHEN)\n" +
                  with_backup.output.substr(backup_headers.size()));
    EXPECT_EQ(with_first.exit_status, 1);
    EXPECT_NE(with_backup.output, backup_headers);
    // @-1: the version before the last write, as the README shows it.
    game.folder.write("B.EXE", written.states[2]);
    const program_result with_last = game.run({"DIFF", "@-1"});
    const std::string difference = "units 1 \"Thornguard\": tech \"None\" -> \"Warden Codes\"";
    EXPECT_EQ(game.run({"DIFF", "b.exe"}).output,
              "--- ZOR.EXE (now)\n+++ B.EXE\n" + difference + "\n");
    expect_lines(with_last.output,
                 {"--- ZOR.EXE (now)", "+++ version 3 (IMPORT C.TOML, WHEN)", difference});
    EXPECT_EQ(game.run({"DIFF", "@3"}).output, with_last.output);

    const program_result missing = game.run({"DIFF", "@9"});
    EXPECT_EQ(missing.output, "ZOREDIT.HIS: no version @9 of ZOR.EXE\n\n");
    EXPECT_EQ(missing.exit_status, 2);
}

// A write keeps with its version how many values it changed, and HISTORY
// reads that. Records kept without it, as histories written before the
// count was kept hold them, all or some, are listed with the count worked
// out from the versions' bytes.
TEST(HistoryCommands, RecordsWithoutTheirCountAreCountedFromTheBytes) {
    written_folder written;
    const game_folder& game = written.game;
    const std::string exe_list = game.run({"HISTORY"}).output;
    const std::string save_list = game.run({"HISTORY", "ZORIL0.SVE"}).output;
    const bytes kept = game.folder.read(history_file_name);
    const history_contents contents = decode_history(kept);
    ASSERT_EQ(contents.records.size(), 4u);
    std::vector<std::uint32_t> counts;
    for (const history_record& record : contents.records) {
        ASSERT_TRUE(record.changed.has_value());
        counts.push_back(*record.changed);
    }
    EXPECT_EQ(counts, (std::vector<std::uint32_t>{
                          1, 2, 1, static_cast<std::uint32_t>(std::stoul(written.apply_changes))}));

    const struct {
        const char* name;
        std::vector<bool> without_count;  // for each record, oldest first
    } cases[] = {
        {"all", {true, true, true, true}},
        {"the_oldest_two", {true, true, false, false}},
        {"the_middle_one", {false, true, false, false}},
        {"the_last_of_zor_exe", {false, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bytes older(history_header.begin(), history_header.end());
        for (std::size_t i = 0; i < contents.records.size(); ++i) {
            history_record record = contents.records[i];
            if (c.without_count[i]) record.changed.reset();
            const bytes encoded = encode_history_record(record);
            older.insert(older.end(), encoded.begin(), encoded.end());
        }
        game.folder.write(history_file_name, older);
        EXPECT_EQ(game.run({"HISTORY"}).output, exe_list);
        EXPECT_EQ(game.run({"HISTORY", "ZORIL0.SVE"}).output, save_list);
    }

    // The count kept is the one listed.
    history_record told = contents.records[1];
    told.changed = 37;
    bytes with_told(history_header.begin(), history_header.end());
    for (const history_record& record : {contents.records[0], told, contents.records[2]}) {
        const bytes encoded = encode_history_record(record);
        with_told.insert(with_told.end(), encoded.begin(), encoded.end());
    }
    game.folder.write(history_file_name, with_told);
    EXPECT_NE(
        masked(game.run({"HISTORY"}).output).find("2  WHEN  IMPORT B.TOML: 37 values changed"),
        std::string::npos);
}

// Cut short in the middle of its last record, as a kill during an append
// leaves it: the versions before it are read, the user is told, and the
// next write appends after them.
TEST(HistoryCommands, TornLastRecordIsReadWithoutItAndANote) {
    written_folder written;
    const game_folder& game = written.game;
    const auto history = game.file(history_file_name);
    std::filesystem::resize_file(history, std::filesystem::file_size(history) - 100);
    const std::string note =
        "zoredit: ZOREDIT.HIS: the last version in it was cut short (a write was interrupted); "
        "it is left out\n";
    const program_result listed = game.run({"HISTORY"});
    EXPECT_EQ(listed.exit_status, 0);
    ASSERT_EQ(listed.output.substr(0, note.size()), note);
    expect_lines(listed.output.substr(note.size()), {"3  WHEN  IMPORT C.TOML: 1 value changed",
                                                     "2  WHEN  IMPORT B.TOML: 2 values changed",
                                                     "1  WHEN  IMPORT A.TOML: 1 value changed"});
    // The saved game's version was the last record: gone.
    const program_result saved = game.run({"HISTORY", "ZORIL0.SVE"});
    EXPECT_EQ(saved.output, note + "ZORIL0.SVE: no versions kept in ZOREDIT.HIS\n");

    EXPECT_EQ(game.run({"UNDO"}).exit_status, 0);
    EXPECT_EQ(game.folder.read("ZOR.EXE"), written.states[2]);
    const program_result again = game.run({"HISTORY"});
    EXPECT_EQ(again.output.find("zoredit:"), std::string::npos) << again.output;
    expect_lines(
        again.output,
        {"4  WHEN  UNDO: 1 value changed",
         "3  WHEN  IMPORT C.TOML: 1 value changed (ZOR.EXE is this version now)",
         "2  WHEN  IMPORT B.TOML: 2 values changed", "1  WHEN  IMPORT A.TOML: 1 value changed"});
}

// The history never stops a write: one that cannot be kept is named on
// standard error and the write goes on.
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
         "Is a directory"},
        {"another file of that name",
         [](const game_folder& game) { game.folder.write_text(history_file_name, "notes\n"); },
         "not a zoredit history (move it away to keep versions again)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        game_folder game;
        c.make(game);
        game.folder.write_text("A.TOML", change_a);
        const program_result result = game.run({"IMPORT", "a.toml"});
        EXPECT_EQ(result.output, std::string("zoredit: ZOREDIT.HIS: ") + c.reason +
                                     "; the version of ZOR.EXE this write replaces is not kept\n"
                                     "A.TOML: 1 value changed in 1 record; ZOR.EXE updated\n"
                                     "Backup of ZOR.EXE written to ZOR.BAK\n");
        EXPECT_EQ(result.exit_status, 0);
        EXPECT_NE(game.folder.read("ZOR.EXE"), game.made_exe);
    }
}

}  // namespace
}  // namespace zor
