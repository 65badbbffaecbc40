// The one write path: atomic replace, the in-place fallback, backups, the
// stale-file check, and what a crash or a failing system call at any point
// leaves on disk.

#include "files/safe_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/file_descriptor.h"
#include "files/system_calls.h"
#include "temp_folder.h"

namespace zor {
namespace {

using bytes = std::vector<std::uint8_t>;
using testing::temp_folder;
namespace fs = std::filesystem;

bytes pattern(std::size_t size, std::uint8_t seed) {
    bytes content(size);
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<std::uint8_t>(seed + i * 13);
    return content;
}

file_stamp stamp_of_path(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return stamp_of(info);
}

// A patch of `size` bytes of `seed` at `offset` of a file read as it is now.
struct patch_case {
    file_patch patch;
    bytes new_bytes;
};

file_patch patch_of(const std::string& path, std::int64_t offset, const bytes& content) {
    file_patch patch;
    patch.path = path;
    patch.shown = "GAME.DAT";
    patch.read_as = stamp_of_path(path);
    patch.offset = offset;
    patch.bytes = content;
    patch.changed_advice = "Start again.";
    patch.backup_name = "GAME.BAK";
    return patch;
}

bytes patched(bytes content, std::size_t offset, const bytes& with) {
    std::copy(with.begin(), with.end(), content.begin() + static_cast<std::ptrdiff_t>(offset));
    return content;
}

// Swaps the system calls for the life of the object.
class system_calls_swap {
public:
    explicit system_calls_swap(system_calls calls) : saved_(active_system_calls()) {
        active_system_calls() = calls;
    }
    ~system_calls_swap() { active_system_calls() = saved_; }
    system_calls_swap(const system_calls_swap&) = delete;
    system_calls_swap& operator=(const system_calls_swap&) = delete;

private:
    system_calls saved_;
};

// Counts the calls that change files and does something else at call
// number `at` (1-based): fails it with an error, or ends the process there
// as a kill would.
struct call_counter {
    static inline int count = 0;
    static inline int at = 0;
    static inline int error = 0;  // 0: end the process instead
    static inline std::size_t short_by = 0;

    static bool hit() { return ++count == at; }
    static ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset) {
        if (hit()) {
            if (error == 0) ::_exit(9);
            // A full disk takes part of a write, then refuses the rest.
            if (short_by > 0 && size > short_by) {
                ++at;
                return ::pwrite(fd, data, size - short_by, offset);
            }
            errno = error;
            return -1;
        }
        return ::pwrite(fd, data, size, offset);
    }
    static int fsync(int fd) {
        if (hit()) {
            if (error == 0) ::_exit(9);
            errno = error;
            return -1;
        }
        return ::fsync(fd);
    }
    static int rename(const char* from, const char* to) {
        if (hit()) {
            if (error == 0) ::_exit(9);
            errno = error;
            return -1;
        }
        return ::rename(from, to);
    }
    static system_calls calls(int at_call, int with_error, std::size_t short_by_bytes = 0) {
        count = 0;
        at = at_call;
        error = with_error;
        short_by = short_by_bytes;
        return {pwrite, fsync, rename};
    }
};

// Files in the folder other than the named ones: temporary files left behind.
std::vector<std::string> others(const temp_folder& folder, const std::vector<std::string>& known) {
    std::vector<std::string> left;
    for (const std::string& name : folder.entries()) {
        if (std::find(known.begin(), known.end(), name) == known.end()) left.push_back(name);
    }
    return left;
}

// ---- replacing a whole file

TEST(ReplaceFile, CreatesANewFileWithTheUsualModeAndLeavesNoTemporaryFile) {
    temp_folder folder;
    const mode_t mask = ::umask(022);
    const write_outcome outcome = replace_file(folder / "NEW.DAT", "NEW.DAT", pattern(100, 1));
    ::umask(mask);
    ASSERT_TRUE(outcome.written) << outcome.message;
    EXPECT_EQ(folder.read("NEW.DAT"), pattern(100, 1));
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"NEW.DAT"});
    struct stat info {};
    ASSERT_EQ(::stat((folder / "NEW.DAT").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(ReplaceFile, KeepsTheModeAndOwnerOfTheFileItReplaces) {
    temp_folder folder;
    folder.write("OLD.DAT", pattern(50, 2));
    ASSERT_EQ(::chmod((folder / "OLD.DAT").c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown((folder / "OLD.DAT").c_str(), 1234, 5678), 0);
    }
    const auto old_inode = stamp_of_path(folder / "OLD.DAT").inode;

    ASSERT_TRUE(replace_file(folder / "OLD.DAT", "OLD.DAT", pattern(70, 3)).written);
    EXPECT_EQ(folder.read("OLD.DAT"), pattern(70, 3));
    struct stat info {};
    ASSERT_EQ(::stat((folder / "OLD.DAT").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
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
    fs::create_symlink("real/TARGET.DAT", folder / "LINK.DAT");
    ASSERT_TRUE(replace_file(folder / "LINK.DAT", "LINK.DAT", pattern(30, 5)).written);
    EXPECT_TRUE(fs::is_symlink(folder / "LINK.DAT"));
    EXPECT_EQ(folder.read("real/TARGET.DAT"), pattern(30, 5));
    EXPECT_EQ(others(folder, {"LINK.DAT", "real"}), std::vector<std::string>{});
    EXPECT_EQ(fs::directory_iterator(folder / "real")->path().filename(), "TARGET.DAT");
}

TEST(ReplaceFile, WritesAFileWithOtherHardLinksInPlace) {
    temp_folder folder;
    folder.write("ONE.DAT", pattern(60, 6));
    fs::create_hard_link(folder / "ONE.DAT", folder / "TWO.DAT");
    const auto inode = stamp_of_path(folder / "ONE.DAT").inode;
    ASSERT_TRUE(replace_file(folder / "ONE.DAT", "ONE.DAT", pattern(20, 7)).written);
    EXPECT_EQ(folder.read("ONE.DAT"), pattern(20, 7));
    EXPECT_EQ(folder.read("TWO.DAT"), pattern(20, 7)) << "both names still lead to one file";
    EXPECT_EQ(stamp_of_path(folder / "ONE.DAT").inode, inode);
}

TEST(ReplaceFile, RefusesAnythingButARegularFileAtOnce) {
    temp_folder folder;
    fs::create_directory(folder / "DIR.DAT");
    ASSERT_EQ(::mkfifo((folder / "FIFO.DAT").c_str(), 0600), 0);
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
        EXPECT_EQ(outcome.message, c.message) << c.path;
    }
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"DIR.DAT", "FIFO.DAT"}));
}

TEST(ReplaceFile, NameWithControlCharactersIsShownEscaped) {
    temp_folder folder;
    const write_outcome outcome =
        replace_file(folder / "missing/x", "x\x1b[2Jy\x7f", pattern(10, 9));
    EXPECT_EQ(outcome.message, "x\\x1b[2Jy\\x7f: No such file or directory");
}

// ---- failures part-way and crashes

// Every system call that changes a file, failed in turn: the old file
// stays whole and no temporary file is left.
TEST(ReplaceFile, AFailureAtAnyStepLeavesTheOldFileAndNoTemporaryFile) {
    for (const int error : {ENOSPC, EIO}) {
        for (int at = 1;; ++at) {
            SCOPED_TRACE("error " + std::to_string(error) + " at call " + std::to_string(at));
            temp_folder folder;
            folder.write("NOTES.DAT", pattern(20, 10));
            write_outcome outcome;
            {
                system_calls_swap swap(call_counter::calls(at, error, error == ENOSPC ? 100 : 0));
                outcome = replace_file(folder / "NOTES.DAT", "NOTES.DAT", pattern(4096, 11));
            }
            if (outcome.written) {
                // Past the last call that can fail: the folder flush (whose
                // failure does not undo the rename) or beyond.
                EXPECT_EQ(folder.read("NOTES.DAT"), pattern(4096, 11));
                EXPECT_GE(at, 3);
                break;
            }
            EXPECT_EQ(folder.read("NOTES.DAT"), pattern(20, 10));
            EXPECT_EQ(folder.entries(), std::vector<std::string>{"NOTES.DAT"});
            EXPECT_EQ(outcome.message, "NOTES.DAT: " + error_reason(error));
            ASSERT_LT(at, 10);
        }
    }
}

TEST(ReplaceFile, ANewFileThatFailsIsNotLeftBehind) {
    temp_folder folder;
    system_calls_swap swap(call_counter::calls(1, ENOSPC, 10));
    const write_outcome outcome = replace_file(folder / "NEW.DAT", "NEW.DAT", pattern(4096, 12));
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{});
}

// Runs `write` in a child process that ends, as a kill would, at the
// `at`-th call that changes a file; true when the child got past it.
bool run_until_killed(int at, const std::function<void()>& write) {
    const pid_t child = ::fork();
    if (child == 0) {
        active_system_calls() = call_counter::calls(at, 0);
        write();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(ReplaceFile, AKillAtAnyStepLeavesTheOldOrTheNewFileWhole) {
    for (int at = 1;; ++at) {
        SCOPED_TRACE(at);
        temp_folder folder;
        folder.write("RULES.DAT", pattern(300, 13));
        const bool finished = run_until_killed(
            at, [&] { replace_file(folder / "RULES.DAT", "RULES.DAT", pattern(4768, 14)); });
        const bytes now = folder.read("RULES.DAT");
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
    const bytes original = pattern(10000, 20);
    folder.write("GAME.DAT", original);
    file_patch patch = patch_of(folder / "GAME.DAT", 5000, pattern(100, 21));
    const bytes first = pattern(100, 21);
    patch.bytes = first;

    write_outcome outcome = patch_file(patch);
    ASSERT_TRUE(outcome.written) << outcome.message;
    EXPECT_EQ(outcome.backup_made, "GAME.BAK");
    EXPECT_EQ(folder.read("GAME.DAT"), patched(original, 5000, first));
    EXPECT_EQ(folder.read("GAME.BAK"), original);
    EXPECT_EQ(outcome.stamp, stamp_of_path(folder / "GAME.DAT"));

    // The second write, from the stamp the first left: the backup keeps
    // the oldest state.
    const bytes second = pattern(100, 22);
    patch.read_as = outcome.stamp;
    patch.bytes = second;
    outcome = patch_file(patch);
    ASSERT_TRUE(outcome.written) << outcome.message;
    EXPECT_EQ(outcome.backup_made, "");
    EXPECT_EQ(folder.read("GAME.DAT"), patched(original, 5000, second));
    EXPECT_EQ(folder.read("GAME.BAK"), original);
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"GAME.BAK", "GAME.DAT"}));
}

TEST(PatchFile, NeverOverwritesABackupUnderAnyCase) {
    temp_folder folder;
    folder.write("GAME.DAT", pattern(1000, 23));
    folder.write_text("game.bak", "the player's own");
    const bytes with = pattern(10, 24);
    file_patch patch = patch_of(folder / "GAME.DAT", 0, with);
    const write_outcome outcome = patch_file(patch);
    ASSERT_TRUE(outcome.written);
    EXPECT_EQ(outcome.backup_made, "");
    EXPECT_EQ(folder.read_text("game.bak"), "the player's own");
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"GAME.DAT", "game.bak"}));
}

TEST(PatchFile, WritesNothingWhenTheBytesAreThereAlready) {
    temp_folder folder;
    const bytes original = pattern(1000, 25);
    folder.write("GAME.DAT", original);
    const bytes same(original.begin() + 10, original.begin() + 50);
    const file_stamp before = stamp_of_path(folder / "GAME.DAT");
    const write_outcome outcome = patch_file(patch_of(folder / "GAME.DAT", 10, same));
    EXPECT_TRUE(outcome.written);
    EXPECT_EQ(stamp_of_path(folder / "GAME.DAT"), before);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"GAME.DAT"});
}

TEST(PatchFile, AFileChangedSinceItWasReadIsNotWritten) {
    const std::string changed =
        "GAME.DAT changed on disk since zoredit read it; nothing was written. Start again.";
    struct change_case {
        const char* what;
        std::function<void(const temp_folder&)> change;
    };
    const change_case cases[] = {
        {"replaced by another file",
         [](const temp_folder& f) {
             f.write("OTHER.DAT", pattern(1000, 27));
             fs::rename(f / "OTHER.DAT", f / "GAME.DAT");
         }},
        {"rewritten with the same length",
         [](const temp_folder& f) {
             f.write("GAME.DAT", pattern(1000, 28));
             // Same second and size are not enough to pass for the old file.
             struct timespec times[2] = {{0, UTIME_OMIT}, {0, UTIME_NOW}};
             ::utimensat(AT_FDCWD, (f / "GAME.DAT").c_str(), times, 0);
         }},
        {"cut short", [](const temp_folder& f) { fs::resize_file(f / "GAME.DAT", 600); }},
        {"grown", [](const temp_folder& f) { fs::resize_file(f / "GAME.DAT", 2000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder folder;
        folder.write("GAME.DAT", pattern(1000, 26));
        const bytes with = pattern(10, 29);
        const file_patch patch = patch_of(folder / "GAME.DAT", 100, with);
        c.change(folder);
        const bytes before = folder.read("GAME.DAT");
        const write_outcome outcome = patch_file(patch);
        EXPECT_FALSE(outcome.written);
        EXPECT_TRUE(outcome.stale);
        EXPECT_EQ(outcome.message, changed);
        EXPECT_EQ(folder.read("GAME.DAT"), before);
        EXPECT_FALSE(folder.exists("GAME.BAK"));
    }
}

TEST(PatchFile, AContentCheckThatFailsCountsAsAChangedFile) {
    temp_folder folder;
    folder.write("GAME.DAT", pattern(1000, 30));
    const bytes with = pattern(10, 31);
    file_patch patch = patch_of(folder / "GAME.DAT", 100, with);
    patch.still_fits = [](std::span<const std::uint8_t> content) { return content[0] == 0xEE; };
    const write_outcome outcome = patch_file(patch);
    EXPECT_TRUE(outcome.stale);
    EXPECT_EQ(folder.read("GAME.DAT"), pattern(1000, 30));
}

TEST(PatchFile, AFileWithOtherHardLinksIsBackedUpAndWrittenInPlace) {
    temp_folder folder;
    const bytes original = pattern(3000, 32);
    folder.write("GAME.DAT", original);
    fs::create_hard_link(folder / "GAME.DAT", folder / "ALSO.DAT");
    const bytes with = pattern(10, 33);
    const write_outcome outcome = patch_file(patch_of(folder / "GAME.DAT", 2000, with));
    ASSERT_TRUE(outcome.written) << outcome.message;
    EXPECT_EQ(folder.read("ALSO.DAT"), patched(original, 2000, with));
    EXPECT_EQ(folder.read("GAME.BAK"), original);
}

TEST(PatchFile, AFailureInPlacePutsTheOldBytesBack) {
    temp_folder folder;
    const bytes original = pattern(3000, 34);
    folder.write("GAME.DAT", original);
    fs::create_hard_link(folder / "GAME.DAT", folder / "ALSO.DAT");
    folder.write("GAME.BAK", original);  // so that the first write is the one in place
    const bytes with = pattern(500, 35);
    const file_patch patch = patch_of(folder / "GAME.DAT", 1000, with);
    system_calls_swap swap(call_counter::calls(1, ENOSPC, 200));
    const write_outcome outcome = patch_file(patch);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.message, "GAME.DAT: No space left on device");
    EXPECT_EQ(folder.read("GAME.DAT"), original);
}

TEST(PatchFile, AKillAtAnyStepLeavesTheOldOrTheNewFileWholeAndABackupWholeOrNone) {
    for (int at = 1;; ++at) {
        SCOPED_TRACE(at);
        temp_folder folder;
        const bytes original = pattern(9000, 36);
        folder.write("GAME.DAT", original);
        const bytes with = pattern(4768, 37);
        const file_patch patch = patch_of(folder / "GAME.DAT", 3000, with);
        const bool finished = run_until_killed(at, [&] { patch_file(patch); });
        const bytes now = folder.read("GAME.DAT");
        EXPECT_TRUE(now == original || now == patched(original, 3000, with));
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

// Runs body as an unprivileged user when the tests run as root (root
// ignores folder permissions); its exit status is body's result.
int run_unprivileged(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// As root, the folder and files go to the user run_unprivileged becomes.
void give_to_unprivileged(const temp_folder& folder, const std::vector<std::string>& names) {
    if (::geteuid() != 0) return;
    for (const std::string& name : names) {
        ASSERT_EQ(::chown((folder / name).c_str(), 65534, 65534), 0) << name;
    }
}

TEST(ReadOnlyFolder, AnExistingFileIsWrittenInPlaceAfterItsBackupAndANewOneIsRefused) {
    temp_folder folder;
    const bytes original = pattern(2000, 38);
    folder.write("GAME.DAT", original);
    folder.write("GAME.BAK", original);  // made while the folder still took files
    folder.write("NOTES.DAT", pattern(50, 39));
    give_to_unprivileged(folder, {"", "GAME.DAT", "GAME.BAK", "NOTES.DAT"});
    const bytes with = pattern(10, 40);
    const file_patch patch = patch_of(folder / "GAME.DAT", 500, with);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);

    const int status = run_unprivileged([&] {
        if (!patch_file(patch).written) return 1;
        if (!replace_file(folder / "NOTES.DAT", "NOTES.DAT", pattern(30, 41)).written) return 2;
        const write_outcome created = replace_file(folder / "NEW.DAT", "NEW.DAT", pattern(30, 42));
        if (created.written || created.message != "NEW.DAT: Permission denied") return 3;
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
    const bytes original = pattern(2000, 43);
    folder.write("GAME.DAT", original);
    give_to_unprivileged(folder, {"", "GAME.DAT"});
    const bytes with = pattern(10, 44);
    const file_patch patch = patch_of(folder / "GAME.DAT", 500, with);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    const int status = run_unprivileged([&] {
        const write_outcome outcome = patch_file(patch);
        return !outcome.written &&
                       outcome.message ==
                           "GAME.DAT: no backup could be written to GAME.BAK (Permission denied); "
                           "nothing was written"
                   ? 0
                   : 1;
    });
    ::chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(folder.read("GAME.DAT"), original);
}

TEST(BackupName, IsTheNameInCapitalsWithItsExtensionReplaced) {
    const struct {
        const char* path;
        const char* backup;
    } cases[] = {
        {"ZORIL0.SVE", "ZORIL0.BAK"}, {"saves/zoril1.sve", "ZORIL1.BAK"},
        {"zor.exe", "ZOR.BAK"},       {"game", "GAME.BAK"},
        {"a.b/c.d.sve", "C.D.BAK"},   {".hidden", ".HIDDEN.BAK"},
    };
    for (const auto& c : cases) EXPECT_EQ(backup_name_of(c.path), c.backup) << c.path;
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

// Regression: the rename replaced a file its owner had made read-only,
// where writing it in place would have been refused.
TEST(ReadOnlyFile, IsNeitherReplacedNorPatchedNorBackedUp) {
    temp_folder folder;
    const bytes original = pattern(2000, 45);
    folder.write("GAME.DAT", original);
    folder.write("NOTES.DAT", pattern(50, 46));
    give_to_unprivileged(folder, {"", "GAME.DAT", "NOTES.DAT"});
    ASSERT_EQ(::chmod((folder / "GAME.DAT").c_str(), 0444), 0);
    ASSERT_EQ(::chmod((folder / "NOTES.DAT").c_str(), 0444), 0);
    const bytes with = pattern(10, 47);
    const file_patch patch = patch_of(folder / "GAME.DAT", 500, with);
    const bytes same(original.begin() + 500, original.begin() + 510);
    const file_patch unchanged = patch_of(folder / "GAME.DAT", 500, same);
    const int status = run_unprivileged([&] {
        const write_outcome patched_outcome = patch_file(patch);
        if (patched_outcome.written || patched_outcome.message != "GAME.DAT: Permission denied")
            return 1;
        const write_outcome replaced = replace_file(folder / "NOTES.DAT", "NOTES.DAT", with);
        if (replaced.written || replaced.message != "NOTES.DAT: Permission denied") return 2;
        // Nothing to change is no write, and so no refusal.
        if (!patch_file(unchanged).written) return 3;
        return 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(folder.read("GAME.DAT"), original);
    EXPECT_EQ(folder.read("NOTES.DAT"), pattern(50, 46));
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"GAME.DAT", "NOTES.DAT"}));
}

}  // namespace
}  // namespace zor
