// ZOREDIT.HIS on disk: appends, the limit per file, failed appends, and a
// kill at every write of a version and of the write it precedes.

#include "files/history_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "files/game_program.h"
#include "game_bytes.h"
#include "system_call_faults.h"
#include "temp_folder.h"

namespace zor {
namespace {

using bytes = std::vector<std::uint8_t>;
using testing::call_counter;
using testing::temp_folder;

history_record version_of(const std::string& file, std::uint8_t fill) {
    history_record record;
    record.file = file;
    record.writer = "IMPORT MOD.TOML";
    record.bytes = bytes(8, fill);
    return record;
}

std::vector<std::uint32_t> versions_in(const folder_history& history, const std::string& file) {
    std::vector<std::uint32_t> versions;
    for (const history_record* record : records_of(history, file))
        versions.push_back(record->version);
    return versions;
}

TEST(HistoryFile, VersionsAreNumberedForEachFileAndReadBack) {
    temp_folder folder;
    folder_history history;
    EXPECT_EQ(read_history(folder.path(), history), "");
    EXPECT_TRUE(history.records.empty());
    EXPECT_FALSE(folder.exists(history_file_name));

    EXPECT_EQ(append_history(folder.path(), version_of("ZOR.EXE", 1)), "");
    EXPECT_EQ(append_history(folder.path(), version_of("ZORIL0.SVE", 2)), "");
    EXPECT_EQ(append_history(folder.path(), version_of("ZOR.EXE", 3)), "");
    ASSERT_EQ(read_history(folder.path(), history), "");
    EXPECT_TRUE(history.notes.empty());
    EXPECT_EQ(versions_in(history, "ZOR.EXE"), (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(versions_in(history, "ZORIL0.SVE"), (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(records_of(history, "ZOR.EXE")[1]->bytes, bytes(8, 3));
}

// Once a file has history_trimmed_at versions, its oldest go and
// history_kept stay; other files' versions and the numbering are kept.
TEST(HistoryFile, TrimsAFileToItsLastVersions) {
    temp_folder folder;
    EXPECT_EQ(append_history(folder.path(), version_of("ZORIL0.SVE", 0)), "");
    for (std::size_t i = 1; i < history_trimmed_at; ++i)
        ASSERT_EQ(append_history(folder.path(), version_of("ZOR.EXE", 0)), "") << i;
    folder_history history;
    ASSERT_EQ(read_history(folder.path(), history), "");
    EXPECT_EQ(records_of(history, "ZOR.EXE").size(), history_trimmed_at - 1);

    EXPECT_EQ(append_history(folder.path(), version_of("ZOR.EXE", 7)), "");
    ASSERT_EQ(read_history(folder.path(), history), "");
    const std::vector<std::uint32_t> kept = versions_in(history, "ZOR.EXE");
    ASSERT_EQ(kept.size(), history_kept);
    EXPECT_EQ(kept.front(), history_trimmed_at - history_kept + 1);
    EXPECT_EQ(kept.back(), history_trimmed_at);
    EXPECT_EQ(records_of(history, "ZOR.EXE").back()->bytes, bytes(8, 7));
    EXPECT_EQ(versions_in(history, "ZORIL0.SVE"), (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{history_file_name}));
}

// The exit status of append_history run in a child whose files may not
// grow past `limit` bytes (ulimit -f): 0 appended, 1 refused with the
// text for a file too large.
int append_under_size_limit(const std::string& folder, rlim_t limit) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
        const std::string why = append_history(folder, version_of("ZOR.EXE", 2));
        ::_exit(why.empty() ? 0 : why == "ZOREDIT.HIS: File too large" ? 1 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// An append that cannot be written whole (a size limit, as a full disk)
// leaves the history as it was, and a history that was to be made is not
// made.
TEST(HistoryFile, AFailedAppendLeavesTheHistoryAsItWas) {
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "history there" : "no history yet");
        temp_folder folder;
        if (existing) {
            ASSERT_EQ(append_history(folder.path(), version_of("ZOR.EXE", 1)), "");
        }
        const bytes before = testing::read_bytes(folder / history_file_name);
        EXPECT_EQ(append_under_size_limit(folder.path(), before.size() + 20), 1);
        EXPECT_EQ(folder.exists(history_file_name), existing);
        EXPECT_EQ(testing::read_bytes(folder / history_file_name), before);
    }
}

// ZOR.EXE's region with one byte changed, written by a process killed at
// the n-th write, flush or rename: 0 when it was not killed.
int write_killed_at(const std::string& exe, int at) {
    const pid_t child = ::fork();
    if (child == 0) {
        rules_model model;
        std::ostringstream out;
        game_program_file file;
        file.path = exe;
        if (!read_rules_region(model, out, file)) ::_exit(3);
        rules_region_bytes region = join_blocks(model);
        region[100] ^= 0x5A;
        split_blocks(model, region);
        active_system_calls() = call_counter::calls(at, 0);
        ::_exit(write_rules_region(model, file, {}) ? 0 : 4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Killed at each write and flush of the append and of the write after it:
// ZOR.EXE is either as it was, or written with the version it replaced
// kept; a version kept for a write that did not happen holds the file as
// it still is.
TEST(HistoryFile, AKillAtAnyWriteLeavesTheVersionBeforeItKept) {
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "history there" : "no history yet");
        bool finished = false;
        for (int at = 1; !finished && at < 40; ++at) {
            SCOPED_TRACE(at);
            testing::game_folder game(fixture::fixture_options{}.rules_offset, 3);
            const std::int32_t offset = fixture::fixture_options{}.rules_offset;
            const bytes old_region = testing::region_of(game.made_exe, offset);
            if (existing) {
                ASSERT_EQ(append_history(game.path(), version_of("ZORIL0.SVE", 9)), "");
            }
            const int status = write_killed_at(game.file("ZOR.EXE"), at);
            finished = status == 0;
            ASSERT_TRUE(status == 0 || status == 9) << status;

            const bytes exe = game.folder.read("ZOR.EXE");
            folder_history history;
            ASSERT_EQ(read_history(game.path(), history), "");
            const auto kept = records_of(history, "ZOR.EXE");
            if (exe == game.made_exe) {
                ASSERT_FALSE(finished);
                if (!kept.empty()) {
                    EXPECT_EQ(kept.back()->bytes, old_region);
                }
            } else {
                bytes changed = game.made_exe;
                changed[static_cast<std::size_t>(offset) + 100] ^= 0x5A;
                EXPECT_EQ(exe, changed);
                ASSERT_EQ(kept.size(), 1u);
                EXPECT_EQ(kept.back()->bytes, old_region);
            }
            EXPECT_EQ(records_of(history, "ZORIL0.SVE").size(), existing ? 1u : 0u);
        }
        EXPECT_TRUE(finished);
    }
}

}  // namespace
}  // namespace zor
