// The one write path: atomic replace, the in-place fallback, backups, the
// stale-file check, and what a crash or a failing system call at any point
// leaves on disk.

#include "files/safe_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "files/file_descriptor.h"
#include "files/write_route.h"
#include "platform/folder_lock.h"
#include "platform/system_calls.h"
#include "system_call_faults.h"
#include "temp_folder.h"
#include "write_test_support.h"

namespace zor {
namespace {

using byte_vector = std::vector<std::uint8_t>;
using testing::call_counter;
using testing::failure_text;
using testing::give_to_unprivileged;
using testing::patch_of;
using testing::patched;
using testing::pattern;
using testing::prepare_in_place;
using testing::run_unprivileged;
using testing::stamp_of_path;
using testing::system_calls_swap;
using testing::temp_folder;
namespace fs = std::filesystem;

// Sets a file's access and modification times.
void set_times(const std::string& path, struct timespec modified) {
    // Both entries get the same moment: the first is the access time, the second the modification
    // time. The change time cannot be set this way; the kernel moves it to now as a side effect of
    // this very call. A failed ASSERT here returns from this helper only, and the calling test
    // goes on.
    const struct timespec times[2] = {modified, modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// The kernel stamps change times from a clock that moves in ticks of a few
// milliseconds: waits until a change made now gets another time than the
// file's last one, as a change by another program later on would.
void wait_for_next_change_time(const std::string& path) {
    // The probe lies beside the file, so that both get their times from the same file system. It
    // is unlinked at the end, so it does not show up in later checks of the folder's entries.
    const std::string probe = path + ".tick";
    // Seconds and nanoseconds are compared as a pair, because two changes within one second differ
    // in the nanoseconds alone.
    const auto changed_time = [](const std::string& p) {
        struct stat info {};
        ::stat(p.c_str(), &info);
        return std::pair(info.st_ctim.tv_sec, info.st_ctim.tv_nsec);
    };
    const auto last = changed_time(path);
    // The temporary stream is closed at the end of this statement, so the probe exists before the
    // loop first asks for its time. In the loop, chmod to the same mode still stamps a new change
    // time; the loop therefore spins until the clock's next tick and then stops.
    std::ofstream(probe).put('x');
    while (changed_time(probe) == last) ::chmod(probe.c_str(), 0600);
    ::unlink(probe.c_str());
}

// Files in the folder other than the named ones: temporary files left behind.
std::vector<std::string> others(const temp_folder& folder, const std::vector<std::string>& known) {
    // The result holds names that are in the folder but not in `known`. A known name that is
    // missing from the folder is not reported, so a test that needs the file itself must check
    // that separately.
    std::vector<std::string> left;
    for (const std::string& name : folder.entries()) {
        if (std::find(known.begin(), known.end(), name) == known.end()) left.push_back(name);
    }
    return left;
}

// ---- replacing a whole file

TEST(ReplaceFile, CreatesANewFileWithTheUsualModeAndLeavesNoTemporaryFile) {
    temp_folder folder;
    // The umask is pinned so that the expected mode does not depend on who runs the tests: 0666
    // without the bits of 022 is 0644. It belongs to the whole process, so it is put back before
    // the first ASSERT, which could leave the test early.
    const mode_t mask = ::umask(022);
    const write_outcome outcome = replace_file(folder / "NEW.DAT", "NEW.DAT", pattern(100, 1));
    ::umask(mask);
    ASSERT_TRUE(outcome.written) << failure_text(outcome);
    EXPECT_EQ(folder.read("NEW.DAT"), pattern(100, 1));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"NEW.DAT"});
    struct stat info {};
    ASSERT_EQ(::stat((folder / "NEW.DAT").c_str(), &info), 0);
    // The mask 07777 drops the file type from st_mode and keeps the permission bits together with
    // set-user-ID, set-group-ID and sticky, so a stray special bit would fail the check as well.
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(ReplaceFile, KeepsTheModeAndOwnerOfTheFileItReplaces) {
    temp_folder folder;
    folder.write("OLD.DAT", pattern(50, 2));
    // 0640 is not the 0644 a new file gets under the usual umask, so a replacement that forgot to
    // copy the mode would show.
    ASSERT_EQ(::chmod((folder / "OLD.DAT").c_str(), 0640), 0);
    // Giving a file to another user takes root, so the owner and group are checked only when the
    // tests run as root. The two numbers are plain ids and need no account behind them.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown((folder / "OLD.DAT").c_str(), 1234, 5678), 0);
    }
    const auto old_inode = stamp_of_path(folder / "OLD.DAT").identity.number;

    ASSERT_TRUE(replace_file(folder / "OLD.DAT", "OLD.DAT", pattern(70, 3)).written);
    EXPECT_EQ(folder.read("OLD.DAT"), pattern(70, 3));
    struct stat info {};
    ASSERT_EQ(::stat((folder / "OLD.DAT").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // The new file is made while the old one still has its name, so the file system cannot hand
    // the old inode number out again. A different number therefore proves a replacement.
    EXPECT_NE(info.st_ino, old_inode) << "replaced by a new file, not rewritten";
    if (root) {
        EXPECT_EQ(info.st_uid, 1234u);
        EXPECT_EQ(info.st_gid, 5678u);
    }
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"OLD.DAT"});
}

TEST(ReplaceFile, FollowsASymbolicLinkAndKeepsTheLink) {
    temp_folder folder;
    fs::create_directory(folder / "real");
    folder.write("real/TARGET.DAT", pattern(40, 4));
    // The link's target is relative, so it is resolved from the folder the link lies in and not
    // from the working directory.
    fs::create_symlink("real/TARGET.DAT", folder / "LINK.DAT");
    ASSERT_TRUE(replace_file(folder / "LINK.DAT", "LINK.DAT", pattern(30, 5)).written);
    EXPECT_TRUE(fs::is_symlink(folder / "LINK.DAT"));
    EXPECT_EQ(folder.read("real/TARGET.DAT"), pattern(30, 5));
    // A temporary file could be left beside the link or beside its target, so both folders are
    // looked at: this one here, `real` in the next line.
    EXPECT_EQ(others(folder, {"LINK.DAT", "real"}), std::vector<std::string>{});
    EXPECT_EQ(fs::directory_iterator(folder / "real")->path().filename(), "TARGET.DAT");
}

TEST(ReplaceFile, WritesAFileWithOtherHardLinksInPlace) {
    temp_folder folder;
    folder.write("ONE.DAT", pattern(60, 6));
    fs::create_hard_link(folder / "ONE.DAT", folder / "TWO.DAT");
    // The whole identity is kept, not just the inode number, and compared after the write. A
    // rename would give ONE.DAT a new inode and leave TWO.DAT with the old bytes.
    const file_identity inode = stamp_of_path(folder / "ONE.DAT").identity;
    ASSERT_TRUE(replace_file(folder / "ONE.DAT", "ONE.DAT", pattern(20, 7)).written);
    // The new content is shorter than the old, 20 bytes against 60. An in-place write that did not
    // also cut the file would leave 40 old bytes at the end and fail here.
    EXPECT_EQ(folder.read("ONE.DAT"), pattern(20, 7));
    EXPECT_EQ(folder.read("TWO.DAT"), pattern(20, 7)) << "both names still lead to one file";
    EXPECT_EQ(stamp_of_path(folder / "ONE.DAT").identity, inode);
}

TEST(ReplaceFile, RefusesAnythingButARegularFileAtOnce) {
    temp_folder folder;
    fs::create_directory(folder / "DIR.DAT");
    // Opening a FIFO the ordinary way blocks until someone opens its other end, and nobody does
    // here. A write path that opened it before looking at its type would hang this test instead of
    // failing it.
    ASSERT_EQ(::mkfifo((folder / "FIFO.DAT").c_str(), 0600), 0);
    // A folder and a missing parent folder are reported in the system's own words, other special
    // files as "not a regular file". The text begins with SHOWN, the second argument, and not with
    // the path that was opened.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {folder / "DIR.DAT", "SHOWN: Is a directory"},
        {folder / "FIFO.DAT", "SHOWN: not a regular file"},
        {"/dev/null", "SHOWN: not a regular file"},
        {folder / "missing/NEW.DAT", "SHOWN: No such file or directory"},
    };
    for (const auto& c : cases) {
        const write_outcome outcome = replace_file(c.path, "SHOWN", pattern(10, 8));
        EXPECT_FALSE(outcome.written) << c.path;
        EXPECT_EQ(failure_text(outcome), c.message) << c.path;
    }
    // The listing also shows that the missing parent folder was not created along the way.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"DIR.DAT", "FIFO.DAT"}));
}

TEST(ReplaceFile, NameWithControlCharactersIsShownEscaped) {
    temp_folder folder;
    // The path is an ordinary one in a folder that does not exist, which forces a failure message.
    // The control characters are in the shown name alone, since that is the part printed to a
    // terminal.
    const write_outcome outcome =
        replace_file(folder / "missing/x", "x\x1b[2Jy\x7f", pattern(10, 9));
    // ESC and DEL each become four visible characters, a backslash, an x and two hex digits, while
    // the printable "[2Jy" between them stays as it is. A terminal would then print the sequence
    // rather than obey it.
    EXPECT_EQ(failure_text(outcome), "x\\x1b[2Jy\\x7f: No such file or directory");
}

// ---- failures part-way and crashes

// Every system call that changes a file, failed in turn: the old file
// stays whole and no temporary file is left.
TEST(ReplaceFile, AFailureAtAnyStepLeavesTheOldFileAndNoTemporaryFile) {
    for (const int error : {ENOSPC, EIO}) {
        // The loop has no count of its own. It raises `at` until the write gets through, so a new
        // system call in the write path is covered without a change here. The ASSERT at the end of
        // the body stops a write that keeps failing.
        for (int at = 1;; ++at) {
            SCOPED_TRACE("error " + std::to_string(error) + " at call " + std::to_string(at));
            temp_folder folder;
            folder.write("NOTES.DAT", pattern(20, 10));
            write_outcome outcome;
            {
                // The swap lives in a block of its own, so that the folder is read and cleaned up
                // with the normal system calls again.
                system_calls_swap swap(call_counter::calls(at, error, error == ENOSPC ? 100 : 0));
                outcome = replace_file(folder / "NOTES.DAT", "NOTES.DAT", pattern(4096, 11));
            }
            if (outcome.written) {
                // Past the last call that can fail: the folder flush (whose
                // failure does not undo the rename) or beyond.
                EXPECT_EQ(folder.read("NOTES.DAT"), pattern(4096, 11));
                // Success at call 1 or 2 would mean that the injected error never reached the
                // write or was swallowed. At least two rounds must have failed before this point,
                // otherwise the checks below have proved nothing.
                EXPECT_GE(at, 3);
                // This leaves the inner loop only; the next error number starts again at call 1.
                break;
            }
            EXPECT_EQ(folder.read("NOTES.DAT"), pattern(20, 10));
            EXPECT_EQ(folder.entries(), std::vector<std::string>{"NOTES.DAT"});
            EXPECT_EQ(failure_text(outcome), "NOTES.DAT: " + error_reason(error));
            // The write path is expected to make fewer than ten such calls. If it grows beyond
            // that, this bound has to grow with it.
            ASSERT_LT(at, 10);
        }
    }
}

TEST(ReplaceFile, ANewFileThatFailsIsNotLeftBehind) {
    temp_folder folder;
    // There is no old file here, so a failure must leave the folder empty. The swap is declared
    // after the folder and is therefore destroyed first, which lets the folder be removed with the
    // normal calls.
    system_calls_swap swap(call_counter::calls(1, ENOSPC, 10));
    const write_outcome outcome = replace_file(folder / "NEW.DAT", "NEW.DAT", pattern(4096, 12));
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{});
}

// Runs `write` in a child process that ends, as a kill would, at the
// `at`-th call that changes a file; true when the child got past it.
bool run_until_killed(int at, const std::function<void()>& write) {
    // The child gets its own copy of the memory. What it does to the system call table stays in
    // the child, so the parent needs no swap object, while the files on disk are shared and show
    // how far the child came.
    const pid_t child = ::fork();
    if (child == 0) {
        // An error number of 0 asks for the process to end at that call instead of for a failed
        // call, which the other tests get by passing an errno value.
        active_system_calls() = call_counter::calls(at, 0);
        // The result of the write is dropped; the parent judges by the disk alone. `_exit` then
        // skips destructors, exit handlers and buffered output, so the child neither removes the
        // temporary folder the parent still has to read nor prints the test output a second time.
        write();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Both parts are needed: WEXITSTATUS means something only for a process that exited by itself.
    // A child ended by a signal or with another status counts as killed on the way.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ReplaceFile, AKillAtAnyStepLeavesTheOldOrTheNewFileWhole) {
    for (int at = 1;; ++at) {
        SCOPED_TRACE(at);
        temp_folder folder;
        folder.write("RULES.DAT", pattern(300, 13));
        // Everything the child needs is captured by reference, which works because fork happens
        // inside the call, while these objects still exist.
        const bool finished = run_until_killed(
            at, [&] { replace_file(folder / "RULES.DAT", "RULES.DAT", pattern(4768, 14)); });
        const byte_vector now = folder.read("RULES.DAT");
        // The two states differ in length as well, 300 against 4768 bytes, so an empty, cut or
        // mixed file matches neither. Leftover temporary files are not checked here, as a killed
        // process has no chance to remove its own.
        EXPECT_TRUE(now == pattern(300, 13) || now == pattern(4768, 14));
        if (finished) {
            EXPECT_EQ(now, pattern(4768, 14));
            break;
        }
        ASSERT_LT(at, 10);
    }
}

// ---- patching a file that was read

TEST(PatchFile, WritesOnlyThePatchAndBacksTheOldFileUpOnce) {
    temp_folder folder;
    const byte_vector original = pattern(10000, 20);
    folder.write("GAME.DAT", original);
    file_patch patch = patch_of(folder / "GAME.DAT", 5000, pattern(100, 21));
    const byte_vector first = pattern(100, 21);
    // The patch is pointed at a named vector that lives until the end of the test, so the bytes
    // are there at the time of the call whether the patch copies them or merely refers to them.
    patch.bytes = first;

    write_outcome outcome = patch_file(patch);
    ASSERT_TRUE(outcome.written) << failure_text(outcome);
    EXPECT_EQ(outcome.backup_made, "GAME.BAK");
    EXPECT_EQ(folder.read("GAME.DAT"), patched(original, 5000, first));
    EXPECT_EQ(folder.read("GAME.BAK"), original);
    // The stamp in the outcome must describe the file as it is after the write. If it were taken
    // too early, a second write in the same session would be refused as a change by somebody else.
    EXPECT_EQ(outcome.stamp, stamp_of_path(folder / "GAME.DAT"));

    // The second write, from the stamp the first left: the backup keeps
    // the oldest state.
    const byte_vector second = pattern(100, 22);
    // Without the new stamp the patch would still carry the one from before the first write, and
    // the second call would end as "changed on disk".
    patch.read_as = outcome.stamp;
    patch.bytes = second;
    outcome = patch_file(patch);
    ASSERT_TRUE(outcome.written) << failure_text(outcome);
    EXPECT_EQ(outcome.backup_made, "");
    // Both patches cover the same 100 bytes from offset 5000, so nothing of the first is left and
    // the result can be built from the original with the second alone.
    EXPECT_EQ(folder.read("GAME.DAT"), patched(original, 5000, second));
    EXPECT_EQ(folder.read("GAME.BAK"), original);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"GAME.BAK", "GAME.DAT"}));
}

// ZOR.BAK in any case is ZOR.EXE's backup; every other backup name is
// taken only as spelled, so that a file whose name differs only in case
// gets a backup of its own.
TEST(PatchFile, NeverOverwritesABackupAndFindsOnlyZorBakInAnyCase) {
    // `made` tells whether a new backup is expected. In the first three rows the file in `there`
    // counts as the backup and must be left alone. In the last row game.dat.bak is a different
    // file from GAME.DAT.BAK, so a new backup is made beside it, which takes a file system that
    // tells case apart.
    const struct {
        const char* file;
        const char* backup_name;
        const char* there;
        bool made;
    } cases[] = {
        {"zor.exe", "ZOR.BAK", "zor.bak", false},
        {"ZOR.EXE", "ZOR.BAK", "Zor.Bak", false},
        {"GAME.DAT", "GAME.DAT.BAK", "GAME.DAT.BAK", false},
        {"GAME.DAT", "GAME.DAT.BAK", "game.dat.bak", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.there);
        temp_folder folder;
        const byte_vector original = pattern(1000, 23);
        folder.write(c.file, original);
        // The text cannot be confused with the original's bytes, so overwriting it with a fresh
        // backup would be noticed.
        folder.write_text(c.there, "the player's own");
        const byte_vector with = pattern(10, 24);
        file_patch patch = patch_of(folder / c.file, 0, with);
        patch.backup_name = c.backup_name;
        const write_outcome outcome = patch_file(patch);
        ASSERT_TRUE(outcome.written) << failure_text(outcome);
        EXPECT_EQ(outcome.backup_made, c.made ? c.backup_name : "");
        EXPECT_EQ(folder.read_text(c.there), "the player's own");
        if (c.made) {
            EXPECT_EQ(folder.read(c.backup_name), original);
        }
        // Two entries are the file and the backup found there. Three are the file, the file whose
        // name differs in case, and the new backup.
        EXPECT_EQ(folder.entries().size(), c.made ? 3u : 2u);
    }
}

TEST(PatchFile, WritesNothingWhenTheBytesAreThereAlready) {
    temp_folder folder;
    const byte_vector original = pattern(1000, 25);
    folder.write("GAME.DAT", original);
    // These 40 bytes are taken from the file at offsets 10 to 49 and patched back at offset 10, so
    // the patch changes nothing.
    const byte_vector same(original.begin() + 10, original.begin() + 50);
    const file_stamp before = stamp_of_path(folder / "GAME.DAT");
    const write_outcome outcome = patch_file(patch_of(folder / "GAME.DAT", 10, same));
    EXPECT_TRUE(outcome.written);
    // Comparing the bytes would not tell a skipped write from a rewrite with equal content. The
    // stamp does, since a rewrite changes the times or the inode.
    EXPECT_EQ(stamp_of_path(folder / "GAME.DAT"), before);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"GAME.DAT"});
}

TEST(PatchFile, AFileChangedSinceItWasReadIsNotWritten) {
    const std::string changed =
        "GAME.DAT changed on disk since zoredit read it; nothing was written. Run the command "
        "again on the new file.";
    struct change_case {
        const char* what;
        std::function<void(const temp_folder&)> change;
    };
    // Each row spoils a different part of what the stamp records, so that dropping one part from
    // the comparison makes a row fail. Some rows leave the length alone, others change little but
    // the length.
    const change_case cases[] = {
        {"replaced by another file",
         [](const temp_folder& f) {
             f.write("OTHER.DAT", pattern(1000, 27));
             // The rename puts another inode under the name; the length is 1000 bytes as before.
             fs::rename(f / "OTHER.DAT", f / "GAME.DAT");
         }},
        {"rewritten with the same length",
         [](const temp_folder& f) {
             f.write("GAME.DAT", pattern(1000, 28));
             // Same second and size are not enough to pass for the old file.
             struct timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
             ::utimensat(AT_FDCWD, (f / "GAME.DAT").c_str(), times, 0);
         }},
        {"changed in place and its modification time set back",
         [](const temp_folder& f) {
             // This is the hardest row. The stream is opened for reading and writing, so it does
             // not cut the file, and inode and length stay the same. The modification time is then
             // set back to the value the file had when it was read. What still gives the change
             // away is the change time, which a program cannot set back.
             const byte_vector other = pattern(1000, 28);
             std::fstream file(f / "GAME.DAT", std::ios::in | std::ios::out | std::ios::binary);
             file.write(reinterpret_cast<const char*>(other.data()), 1000);
             file.close();
             set_times(f / "GAME.DAT", {1000000, 0});
             // This makes sure that the time really was set back, as otherwise the row would test
             // no more than the one before. 1000000 seconds are 10^15 nanoseconds, which needs the
             // LL suffix because the product does not fit into 32 bits.
             EXPECT_EQ(stamp_of_path(f / "GAME.DAT").modified_ns, 1000000LL * 1000000000);
         }},
        {"cut short", [](const temp_folder& f) { fs::resize_file(f / "GAME.DAT", 600); }},
        {"grown", [](const temp_folder& f) { fs::resize_file(f / "GAME.DAT", 2000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder folder;
        folder.write("GAME.DAT", pattern(1000, 26));
        // The stamp's times are those of the file as read, not of a moment
        // ago: a change in the same clock tick still shows.
        set_times(folder / "GAME.DAT", {1000000, 0});
        const byte_vector with = pattern(10, 29);
        // The stamp is taken here, so the order matters: first the file gets its old times, then
        // it is stamped, and only then is it changed.
        const file_patch patch = patch_of(folder / "GAME.DAT", 100, with);
        // Without this wait the change could fall into the same clock tick as the stamp. The row
        // that sets the modification time back would then leave no trace at all and fail now and
        // then.
        wait_for_next_change_time(folder / "GAME.DAT");
        c.change(folder);
        // Read after the change and before the patch, so the later comparison shows that the other
        // program's content was left alone, whatever it was.
        const byte_vector before = folder.read("GAME.DAT");
        const write_outcome outcome = patch_file(patch);
        EXPECT_FALSE(outcome.written);
        EXPECT_EQ(outcome.failure.kind, problem_kind::changed_on_disk);
        EXPECT_EQ(failure_text(outcome), changed);
        EXPECT_EQ(folder.read("GAME.DAT"), before);
        // A backup made now would hold the other program's bytes under the name that later writes
        // take for the oldest state.
        EXPECT_FALSE(folder.exists("GAME.BAK"));
    }
}

TEST(PatchFile, AContentCheckThatFailsCountsAsAChangedFile) {
    temp_folder folder;
    folder.write("GAME.DAT", pattern(1000, 30));
    const byte_vector with = pattern(10, 31);
    file_patch patch = patch_of(folder / "GAME.DAT", 100, with);
    // The file on disk is the one that was stamped, so the stamp check passes and this callback
    // alone causes the refusal. It has to return false, so the pattern must not begin with 0xEE.
    patch.still_fits = [](std::span<const std::uint8_t> content) { return content[0] == 0xEE; };
    const write_outcome outcome = patch_file(patch);
    EXPECT_EQ(outcome.failure.kind, problem_kind::changed_on_disk);
    EXPECT_EQ(folder.read("GAME.DAT"), pattern(1000, 30));
}

TEST(PatchFile, AFileWithOtherHardLinksIsBackedUpAndWrittenInPlace) {
    temp_folder folder;
    const byte_vector original = pattern(3000, 32);
    folder.write("GAME.DAT", original);
    fs::create_hard_link(folder / "GAME.DAT", folder / "ALSO.DAT");
    const byte_vector with = pattern(10, 33);
    const write_outcome outcome = patch_file(patch_of(folder / "GAME.DAT", 2000, with));
    ASSERT_TRUE(outcome.written) << failure_text(outcome);
    EXPECT_EQ(folder.read("ALSO.DAT"), patched(original, 2000, with));
    // The backup has to be a file of its own with copied bytes. Had it been made as another hard
    // link to GAME.DAT, the in-place write would have changed it too.
    EXPECT_EQ(folder.read("GAME.BAK"), original);
}

// Every call that changes a file failed in turn (the journal's writes, the
// file's, the flushes): the file keeps its old bytes and no journal stays.
TEST(PatchFile, AFailureInPlaceAtAnyStepPutsTheOldBytesBack) {
    for (int at = 1;; ++at) {
        SCOPED_TRACE(at);
        temp_folder folder;
        const byte_vector original = pattern(3000, 34);
        // The listing expected below contains GAME.BAK even when the first call fails, so the
        // backup has to be in place before the patch starts. The calls counted here are then those
        // of the journal and the file.
        prepare_in_place(folder, original);
        const byte_vector with = pattern(500, 35);
        const file_patch patch = patch_of(folder / "GAME.DAT", 1000, with);
        write_outcome outcome;
        {
            system_calls_swap swap(call_counter::calls(at, ENOSPC, 200));
            outcome = patch_file(patch);
        }
        // Checked before the outcome is looked at, since the rule is the same for success and
        // failure: no journal and no temporary file stays behind.
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"ALSO.DAT", "GAME.BAK", "GAME.DAT"}));
        if (outcome.written) {
            EXPECT_EQ(folder.read("GAME.DAT"), patched(original, 1000, with));
            break;
        }
        // Failing to make the journal void after the write takes it back too:
        // a journal still whole would undo it at the next start.
        EXPECT_TRUE(failure_text(outcome) == "GAME.DAT: No space left on device" ||
                    failure_text(outcome) ==
                        "GAME.DAT: .zoredit-journal could not be made void after the write (No "
                        "space left on device), so the write was taken back")
            << failure_text(outcome);
        // The patch covers bytes 1000 to 1499, so a write that broke off part-way would leave a
        // mix of old and new there. The whole file is compared, which also catches a changed
        // length.
        EXPECT_EQ(folder.read("GAME.DAT"), original);
        ASSERT_LT(at, 12);
    }
}

TEST(PatchFile, AKillAtAnyStepLeavesTheOldOrTheNewFileWholeAndABackupWholeOrNone) {
    for (int at = 1;; ++at) {
        SCOPED_TRACE(at);
        temp_folder folder;
        const byte_vector original = pattern(9000, 36);
        folder.write("GAME.DAT", original);
        const byte_vector with = pattern(4768, 37);
        // The patch runs from 3000 to 7767 in a file of 9000 bytes, so there are untouched bytes
        // on both sides that must survive in the new file too.
        const file_patch patch = patch_of(folder / "GAME.DAT", 3000, with);
        const bool finished = run_until_killed(at, [&] { patch_file(patch); });
        const byte_vector now = folder.read("GAME.DAT");
        EXPECT_TRUE(now == original || now == patched(original, 3000, with));
        // A kill before the backup got its name leaves none, which is allowed. What is not allowed
        // is a partial file under that name, as a later write would take it for the finished
        // backup.
        if (folder.exists("GAME.BAK")) {
            EXPECT_EQ(folder.read("GAME.BAK"), original);
        }
        if (finished) {
            EXPECT_EQ(now, patched(original, 3000, with));
            break;
        }
        ASSERT_LT(at, 12);
    }
}

// ---- a folder that takes no new file

TEST(ReadOnlyFolder, AnExistingFileIsWrittenInPlaceAfterItsBackupAndANewOneIsRefused) {
    temp_folder folder;
    const byte_vector original = pattern(2000, 38);
    folder.write("GAME.DAT", original);
    folder.write("GAME.BAK", original);  // made while the folder still took files
    folder.write("NOTES.DAT", pattern(50, 39));
    // The empty name stands for the folder itself. Folder and files go to the user the child runs
    // as, because root is not held back by permission bits and would get past the mode set below.
    give_to_unprivileged(folder, {"", "GAME.DAT", "GAME.BAK", "NOTES.DAT"});
    const byte_vector with = pattern(10, 40);
    const file_patch patch = patch_of(folder / "GAME.DAT", 500, with);
    // With 0555 names can be listed and opened, but none can be created, renamed or removed, which
    // rules out a temporary file. The mode goes back to 0755 after the child is done, so that the
    // folder can be cleaned up.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);

    // The body runs as another user and reports by a number: 1 for the patch, 2 for the
    // replacement, 3 for the new file that should have been refused, 0 when all went as expected.
    // A failing status thus names the step.
    const int status = run_unprivileged([&] {
        if (!patch_file(patch).written) return 1;
        if (!replace_file(folder / "NOTES.DAT", "NOTES.DAT", pattern(30, 41)).written) return 2;
        const write_outcome created = replace_file(folder / "NEW.DAT", "NEW.DAT", pattern(30, 42));
        if (created.written || failure_text(created) != "NEW.DAT: Permission denied") return 3;
        return 0;
    });
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(folder.read("GAME.DAT"), patched(original, 500, with));
    EXPECT_EQ(folder.read("NOTES.DAT"), pattern(30, 41));
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"GAME.BAK", "GAME.DAT", "NOTES.DAT"}));
}

TEST(ReadOnlyFolder, WithoutABackupNothingIsWritten) {
    temp_folder folder;
    const byte_vector original = pattern(2000, 43);
    folder.write("GAME.DAT", original);
    // Unlike the test before, there is no GAME.BAK beforehand. The file itself could be written in
    // place, so the missing backup is the sole reason for the refusal.
    give_to_unprivileged(folder, {"", "GAME.DAT"});
    const byte_vector with = pattern(10, 44);
    const file_patch patch = patch_of(folder / "GAME.DAT", 500, with);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    const int status = run_unprivileged([&] {
        const write_outcome outcome = patch_file(patch);
        return !outcome.written &&
                       failure_text(outcome) ==
                           "GAME.DAT: no backup could be written to GAME.BAK (Permission denied); "
                           "nothing was written"
                   ? 0
                   : 1;
    });
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(folder.read("GAME.DAT"), original);
}

// Two files never share a backup: ZOR.EXE's is ZOR.BAK, every other file's
// its whole name as on disk and ".BAK".
TEST(BackupName, IsZorBakForTheGameProgramAndTheWholeNameWithBakForEveryOtherFile) {
    // The folder part is dropped and the name keeps its case: saves/zoril1.sve gives
    // zoril1.sve.BAK. The extension is kept too, so ZOR.SVE gives ZOR.SVE.BAK and does not collide
    // with ZOR.BAK. A dot in a folder's name, as in a.b/c.d.sve, plays no part.
    const struct {
        const char* path;
        const char* backup;
    } cases[] = {
        {"ZOR.EXE", "ZOR.BAK"},           {"saves/zor.exe", "ZOR.BAK"},
        {"ZORIL0.SVE", "ZORIL0.SVE.BAK"}, {"saves/zoril1.sve", "zoril1.sve.BAK"},
        {"ZOR.SVE", "ZOR.SVE.BAK"},       {"ZORIL0", "ZORIL0.BAK"},
        {"a.b/c.d.sve", "c.d.sve.BAK"},   {".hidden", ".hidden.BAK"},
    };
    for (const auto& c : cases) EXPECT_EQ(backup_name_of(c.path), c.backup) << c.path;
}

// A file named ZOR (in any case) would take ZOR.EXE's backup name.
TEST(BackupName, AFileWhoseBackupWouldBeZorBakIsRefused) {
    // The lower-case name leads to zor.BAK, which is refused as well, because ZOR.BAK counts as
    // ZOR.EXE's backup in any case.
    for (const char* name : {"ZOR", "zor"}) {
        SCOPED_TRACE(name);
        temp_folder folder;
        const byte_vector original = pattern(1000, 48);
        folder.write(name, original);
        const byte_vector with = pattern(10, 49);
        file_patch patch = patch_of(folder / name, 0, with);
        patch.shown = name;
        // backup_name_of itself does not refuse; it returns the name and + ".BAK" as for other
        // files. The refusal comes from patch_file, which is why the whole write is run here.
        patch.backup_name = backup_name_of(name);
        const write_outcome outcome = patch_file(patch);
        EXPECT_FALSE(outcome.written);
        EXPECT_EQ(failure_text(outcome), std::string(name) + ": its backup would be " + name +
                                             ".BAK, the name kept for ZOR.EXE's backup (rename the "
                                             "file to change it); nothing was written");
        EXPECT_EQ(folder.read(name), original);
        EXPECT_EQ(folder.entries(), std::vector<std::string>{name});
    }
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

// A file without its owner's write bit stays as it is, whoever runs
// zoredit: root too, for whom the system would allow the write.
TEST(ReadOnlyFile, IsNeitherReplacedNorPatchedNorBackedUpByRootOrAnyoneElse) {
    for (const bool as_root : {true, false}) {
        SCOPED_TRACE(as_root ? "root" : "unprivileged");
        // The root round can only run when the tests themselves run as root; the other round runs
        // for everyone.
        if (as_root && ::geteuid() != 0) continue;
        temp_folder folder;
        const byte_vector original = pattern(2000, 45);
        folder.write("GAME.DAT", original);
        folder.write("NOTES.DAT", pattern(50, 46));
        if (!as_root) give_to_unprivileged(folder, {"", "GAME.DAT", "NOTES.DAT"});
        ASSERT_EQ(::chmod((folder / "GAME.DAT").c_str(), 0444), 0);
        // 0466 takes the write bit from the owner but leaves it to group and others. The file must
        // still count as read-only, which shows that the owner's bit decides and not whether some
        // write bit is set.
        ASSERT_EQ(::chmod((folder / "NOTES.DAT").c_str(), 0466), 0);
        const byte_vector with = pattern(10, 47);
        const file_patch patch = patch_of(folder / "GAME.DAT", 500, with);
        const byte_vector same(original.begin() + 500, original.begin() + 510);
        const file_patch unchanged = patch_of(folder / "GAME.DAT", 500, same);
        // The body returns a number instead of using test macros, so that the same code can run
        // directly as root or through run_unprivileged, from which just a status comes back. The
        // unchanged patch can come last because the two refusals before it leave the file and its
        // stamp as they were.
        const auto body = [&] {
            const write_outcome patched_outcome = patch_file(patch);
            if (patched_outcome.written ||
                failure_text(patched_outcome) !=
                    "GAME.DAT: the file is read-only (chmod u+w GAME.DAT "
                    "to allow it); nothing was written")
                return 1;
            const write_outcome replaced = replace_file(folder / "NOTES.DAT", "NOTES.DAT", with);
            if (replaced.written || failure_text(replaced) !=
                                        "NOTES.DAT: the file is read-only (chmod u+w NOTES.DAT to "
                                        "allow it); nothing was written")
                return 2;
            // Nothing to change is no write, and so no refusal.
            if (!patch_file(unchanged).written) return 3;
            return 0;
        };
        EXPECT_EQ(as_root ? body() : run_unprivileged(body), 0);
        EXPECT_EQ(folder.read("GAME.DAT"), original);
        EXPECT_EQ(folder.read("NOTES.DAT"), pattern(50, 46));
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"GAME.DAT", "NOTES.DAT"}));
    }
}

// Another user's file that we may not write is not replaced by a rename
// either, though the folder would allow that.
TEST(ReadOnlyFile, AnotherUsersFileWeMayNotWriteIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user's";
    temp_folder folder;
    folder.write("NOTES.DAT", pattern(50, 50));
    // The folder is open to everyone, so a rename over NOTES.DAT would succeed although the file
    // belongs to root and is writable by root alone. The refusal therefore has to come from a
    // check on the file itself.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod((folder / "NOTES.DAT").c_str(), 0644), 0);
    const int status = run_unprivileged([&] {
        const write_outcome outcome =
            replace_file(folder / "NOTES.DAT", "NOTES.DAT", pattern(9, 1));
        return !outcome.written && failure_text(outcome) == "NOTES.DAT: Permission denied" ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(folder.read("NOTES.DAT"), pattern(50, 50));
}

// ---- one writer at a time

// Another zoredit holds the folder's lock: while it keeps it, nothing is
// written; once it lets go within the wait, the write goes ahead.
TEST(FolderLock, AWriteWaitsForTheLockAndIsRefusedWhileItStaysTaken) {
    const struct {
        const char* what;
        int held_for_ms;  // -1: for the whole write
    } cases[] = {{"held throughout", -1}, {"let go after a moment", 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder folder;
        const byte_vector original = pattern(1000, 51);
        folder.write("GAME.DAT", original);
        const byte_vector with = pattern(10, 52);
        const file_patch patch = patch_of(folder / "GAME.DAT", 100, with);
        // The test's own lock plays the other zoredit, so two locks on one folder must exclude
        // each other even within one process. It is held by pointer so that the thread below can
        // release it in the middle of the write.
        auto other = std::make_unique<folder_lock>(folder.path());
        ASSERT_EQ(other->state(), folder_lock_state::held);
        std::thread letting_go;
        if (c.held_for_ms >= 0) {
            // The thread refers to the case, the folder's lock and this round's variables, so it
            // must be joined before the round ends.
            letting_go = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(c.held_for_ms));
                other.reset();
            });
        }
        // The lock is already taken when this call starts. In the second case it is let go about
        // 100 ms later, which has to be within the time a write is willing to wait.
        const write_outcome patched_outcome = patch_file(patch);
        const write_outcome replaced =
            replace_file(folder / "NOTES.DAT", "NOTES.DAT", pattern(10, 53));
        // A std::thread destroyed while joinable ends the program, so the join comes before the
        // checks. In the case without a thread there is nothing to join.
        if (letting_go.joinable()) letting_go.join();
        if (c.held_for_ms >= 0) {
            EXPECT_TRUE(patched_outcome.written) << failure_text(patched_outcome);
            EXPECT_TRUE(replaced.written) << failure_text(replaced);
            EXPECT_EQ(folder.read("GAME.DAT"), patched(original, 100, with));
            continue;
        }
        EXPECT_EQ(failure_text(patched_outcome),
                  "GAME.DAT is being written by another zoredit; nothing was written");
        EXPECT_EQ(failure_text(replaced),
                  "NOTES.DAT is being written by another zoredit; nothing was written");
        EXPECT_EQ(folder.read("GAME.DAT"), original);
        // Neither NOTES.DAT nor a backup of GAME.DAT appears: the lock comes before the first file
        // is created, not just before the final write.
        EXPECT_EQ(folder.entries(), std::vector<std::string>{"GAME.DAT"});
    }
}

// ---- what stands under the backup's name

TEST(Backup, OnlyARegularFileCountsAndAnythingElseStopsTheWrite) {
    const std::string stop = "GAME.DAT: GAME.BAK, the name of its backup, is ";
    // A dangling link must be noticed although following it finds nothing. A hard link to the file
    // passes as a regular file and is recognised only by comparing its identity with GAME.DAT's;
    // as a backup it would be worthless, since it shares the bytes that are about to change.
    const struct {
        const char* what;
        std::function<void(const temp_folder&)> make;
        std::string message;  // empty: written, the backup kept as it was
    } cases[] = {
        {"a regular file", [](const temp_folder& f) { f.write_text("GAME.BAK", "older"); }, ""},
        {"a folder", [](const temp_folder& f) { fs::create_directory(f / "GAME.BAK"); },
         stop + "a folder; nothing was written"},
        {"a FIFO", [](const temp_folder& f) { ::mkfifo((f / "GAME.BAK").c_str(), 0600); },
         stop + "a FIFO; nothing was written"},
        {"a dangling link",
         [](const temp_folder& f) { fs::create_symlink("gone", f / "GAME.BAK"); },
         stop + "a symbolic link; nothing was written"},
        {"a link to the file",
         [](const temp_folder& f) { fs::create_symlink("GAME.DAT", f / "GAME.BAK"); },
         stop + "a symbolic link; nothing was written"},
        {"a hard link to the file",
         [](const temp_folder& f) { fs::create_hard_link(f / "GAME.DAT", f / "GAME.BAK"); },
         stop + "another name of the file itself; nothing was written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder folder;
        const byte_vector original = pattern(1000, 54);
        folder.write("GAME.DAT", original);
        // Runs after GAME.DAT was written, because the hard link row needs an existing file to
        // link to.
        c.make(folder);
        const byte_vector with = pattern(10, 55);
        const write_outcome outcome = patch_file(patch_of(folder / "GAME.DAT", 100, with));
        // The same comparison serves both kinds of row, since the failure text of a successful
        // write is empty.
        EXPECT_EQ(failure_text(outcome), c.message);
        EXPECT_EQ(outcome.written, c.message.empty());
        EXPECT_EQ(outcome.backup_made, "");
        EXPECT_EQ(folder.read("GAME.DAT"),
                  c.message.empty() ? patched(original, 100, with) : original);
        if (c.message.empty()) {
            EXPECT_EQ(folder.read_text("GAME.BAK"), "older");
        }
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"GAME.BAK", "GAME.DAT"}));
    }
}

// In a folder others may write, a third user can put a "backup" there
// before zoredit makes its own: it counts only when it is yours or the
// file owner's, as zoredit would have made it.
TEST(Backup, OneOfAThirdUsersIsNotTakenForTheFilesBackup) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make files of other users'";
    // These tests run as root, so "you" is user 0 here. In the second row the backup is not root's
    // but belongs to the file's owner, which is enough. The message of the third row names the
    // account, so user 65534 has to be called "nobody" on the system the test runs on.
    const struct {
        const char* what;
        uid_t file_owner;
        uid_t backup_owner;
        std::string message;  // empty: written, the backup kept as it was
    } cases[] = {
        {"yours", 0, 0, ""},
        {"the file owner's", 65534, 65534, ""},
        {"a third user's", 0, 65534,
         "GAME.DAT: GAME.BAK, the name of its backup, belongs to nobody, neither to you nor to "
         "the file's owner; nothing was written (move it away to let zoredit make the backup)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder folder;
        const byte_vector original = pattern(1000, 56);
        folder.write("GAME.DAT", original);
        folder.write_text("GAME.BAK", "planted");
        ASSERT_EQ(::chown((folder / "GAME.DAT").c_str(), c.file_owner, c.file_owner), 0);
        ASSERT_EQ(::chown((folder / "GAME.BAK").c_str(), c.backup_owner, c.backup_owner), 0);
        const byte_vector with = pattern(10, 57);
        const write_outcome outcome = patch_file(patch_of(folder / "GAME.DAT", 100, with));
        EXPECT_EQ(failure_text(outcome), c.message);
        EXPECT_EQ(folder.read("GAME.DAT"),
                  c.message.empty() ? patched(original, 100, with) : original);
        // The planted text stays in every row: an accepted backup is not renewed, and a refused
        // one is not touched.
        EXPECT_EQ(folder.read_text("GAME.BAK"), "planted");
    }
}

// A write that fails after it made the backup says so with the failure.
TEST(Backup, AFailureAfterTheBackupWasMadeNamesIt) {
    temp_folder folder;
    const byte_vector original = pattern(1000, 56);
    folder.write("GAME.DAT", original);
    const byte_vector with = pattern(10, 57);
    const file_patch patch = patch_of(folder / "GAME.DAT", 100, with);
    const auto failing_rename = [](const std::string&, const std::string&) { return EIO; };
    // The backup falls back on a rename only where hard links fail; here
    // the rename that fails is the one of the new file over the old.
    system_calls calls = native_system_calls();
    calls.move_over = failing_rename;
    system_calls_swap swap(calls);
    const write_outcome outcome = patch_file(patch);
    EXPECT_FALSE(outcome.written);
    // The backup was finished before the rename failed and is not taken away again. The outcome
    // reports it even though `written` is false, so that the user learns of the new file.
    EXPECT_EQ(outcome.backup_made, "GAME.BAK");
    EXPECT_EQ(failure_text(outcome),
              "GAME.DAT: Input/output error. Backup of GAME.DAT written to GAME.BAK");
    EXPECT_EQ(folder.read("GAME.DAT"), original);
    EXPECT_EQ(folder.read("GAME.BAK"), original);
}

// On a file system without hard links (FAT on a stick) the backup takes
// its name by a rename instead, complete and only while the name is free.
TEST(Backup, IsMadeWholeWhereTheFileSystemMakesNoHardLinks) {
    for (const int error : {EPERM, EOPNOTSUPP}) {
        SCOPED_TRACE(error);
        temp_folder folder;
        const byte_vector original = pattern(1000, 58);
        folder.write("GAME.DAT", original);
        const byte_vector with = pattern(10, 59);
        const file_patch patch = patch_of(folder / "GAME.DAT", 100, with);
        // The lambda below has no capture, as a plain function pointer would require, so the error
        // number reaches it through a static variable. A static is initialised only once, hence
        // the separate assignment in each round.
        static int refused_error = 0;
        refused_error = error;
        const auto no_links = [](const std::string&, const std::string&) { return refused_error; };
        system_calls calls = native_system_calls();
        calls.link_new_name = no_links;
        write_outcome outcome;
        {
            system_calls_swap swap(calls);
            outcome = patch_file(patch);
        }
        ASSERT_TRUE(outcome.written) << failure_text(outcome);
        EXPECT_EQ(outcome.backup_made, "GAME.BAK");
        EXPECT_EQ(folder.read("GAME.BAK"), original);
        EXPECT_EQ(folder.read("GAME.DAT"), patched(original, 100, with));
        // The way by rename must not leave the temporary copy behind under a second name.
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"GAME.BAK", "GAME.DAT"}));
    }
}

// Runs `change` once, at the first flush of a file, then flushes it: for a
// rename that is the new file's, after the file was checked and before it
// is replaced.
struct change_at_first_flush {
    // Static, because the function below takes nothing but the file handle and has no object to
    // keep the pending change in.
    static inline std::function<void()> change;
    static int flush_to_disk(file_handle fd) {
        if (change) {
            // The change is moved out and the slot cleared before it runs, so a flush caused by
            // the change itself would not run it again. The explicit nullptr is needed because a
            // moved-from std::function is not guaranteed to be empty.
            const std::function<void()> now = std::move(change);
            change = nullptr;
            now();
        }
        // This goes to the native table and not to the active one, whose entry is this very
        // function; calling that would recurse without end.
        return native_system_calls().flush_to_disk(fd);
    }
};

TEST(PatchFile, AFileChangedJustBeforeTheRenameIsNotOverwritten) {
    temp_folder folder;
    folder.write("GAME.DAT", pattern(1000, 60));
    // With the backup already there, no backup has to be written and flushed. The first flush is
    // then the one of the new file, which is the moment the test wants to hit.
    folder.write("GAME.BAK", pattern(1000, 60));  // no backup to make first
    const byte_vector with = pattern(10, 61);
    const file_patch patch = patch_of(folder / "GAME.DAT", 100, with);
    const byte_vector other = pattern(1000, 62);
    change_at_first_flush::change = [&folder, &other] {
        folder.write("OTHER.DAT", other);
        ASSERT_EQ(::rename((folder / "OTHER.DAT").c_str(), (folder / "GAME.DAT").c_str()), 0);
    };
    write_outcome outcome;
    {
        system_calls calls = native_system_calls();
        calls.flush_to_disk = change_at_first_flush::flush_to_disk;
        system_calls_swap swap(calls);
        outcome = patch_file(patch);
    }
    // An empty slot shows that the hook ran, so the refusal below comes from the change made in
    // the middle of the write.
    EXPECT_FALSE(change_at_first_flush::change);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.failure.kind, problem_kind::changed_on_disk);
    EXPECT_EQ(failure_text(outcome),
              "GAME.DAT changed on disk since zoredit read it; nothing was written. Run the "
              "command again on the new file.");
    EXPECT_EQ(folder.read("GAME.DAT"), other);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"GAME.BAK", "GAME.DAT"}));
}

// ---- rename or in place

TEST(WriteRoute, RenamesOnlyWhereTheNewFileCanBeTheOldOnesWhole) {
    // The facts are, in order: the number of hard links, the file's owner, the user we run as,
    // whether we are root, and whether we are in the file's group. For example, {3, {0}, {0},
    // true, true} is root's own file with three names: even root writes it in place, as a rename
    // would separate the names. With one link, root may rename regardless of owner and group, as
    // it can give the new file both.
    const struct {
        const char* what;
        route_facts facts;
        write_route route;
    } cases[] = {
        {"own file", {1, {1000}, {1000}, false, true}, write_route::rename},
        {"root, another's file", {1, {1000}, {0}, true, false}, write_route::rename},
        {"other hard links", {2, {1000}, {1000}, false, true}, write_route::in_place},
        {"root, other hard links", {3, {0}, {0}, true, true}, write_route::in_place},
        {"another owner's file", {1, {0}, {1000}, false, true}, write_route::in_place},
        {"own file, a group we are not in",
         {1, {1000}, {1000}, false, false},
         write_route::in_place},
    };
    for (const auto& c : cases) EXPECT_EQ(choose_write_route(c.facts), c.route) << c.what;
}

// As a user who may write a root-owned file but not give a file away, the
// file keeps its owner: written in place, never replaced.
TEST(WriteRoute, AnotherOwnersWritableFileKeepsItsOwnerAndInode) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another user's";
    // 01777 adds the sticky bit, as on /tmp, where a user may not replace another's file by a
    // rename. In a plain 0777 folder the rename would work but would change the owner. In both the
    // file must be written in place.
    for (const mode_t folder_mode : {0777, 01777}) {
        SCOPED_TRACE(folder_mode);
        temp_folder folder;
        const byte_vector original = pattern(2000, 58);
        folder.write("GAME.DAT", original);
        ASSERT_EQ(::chmod((folder / "GAME.DAT").c_str(), 0666), 0);
        ASSERT_EQ(::chmod(folder.path().c_str(), folder_mode), 0);
        const byte_vector with = pattern(10, 59);
        file_patch patch = patch_of(folder / "GAME.DAT", 700, with);
        // Taken from the stamp in the patch, that is, from before the write; the inode after the
        // write is compared with it.
        const auto inode = patch.read_as.identity.number;
        const int status = run_unprivileged([&] {
            const write_outcome outcome = patch_file(patch);
            return outcome.written && outcome.backup_made == "GAME.BAK" ? 0 : 1;
        });
        EXPECT_EQ(status, 0);
        struct stat info {};
        ASSERT_EQ(::stat((folder / "GAME.DAT").c_str(), &info), 0);
        // The file was created by root, so its owner is 0. A replacement made by the unprivileged
        // child would belong to that user instead.
        EXPECT_EQ(info.st_uid, 0u);
        EXPECT_EQ(info.st_ino, inode);
        EXPECT_EQ(folder.read("GAME.DAT"), patched(original, 700, with));
        EXPECT_EQ(folder.read("GAME.BAK"), original);
        EXPECT_EQ(folder.entries(), (std::vector<std::string>{"GAME.BAK", "GAME.DAT"}));
    }
}

}  // namespace
}  // namespace zor
