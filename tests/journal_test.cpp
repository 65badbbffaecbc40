// The rollback journal of a write in place: its format, what the next
// start makes of a journal a killed write left, and what it makes of one
// that someone else planted in the folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/journal_recovery.h"
#include "files/left_temp_files.h"
#include "files/safe_write.h"
#include "files/write_journal.h"
#include "game_bytes.h"
#include "platform/folder_lock.h"
#include "platform/system_calls.h"
#include "shell/words.h"
#include "system_call_faults.h"
#include "temp_folder.h"
#include "write_test_support.h"

namespace zor {
namespace {

using testing::byte_vector;
using testing::call_counter;
using testing::failure_text;
using testing::game_folder;
using testing::patch_of;
using testing::patched;
using testing::pattern;
using testing::prepare_in_place;
using testing::run_unprivileged;
using testing::stamp_of_path;
using testing::temp_folder;
namespace fs = std::filesystem;

// What the next start in the folder tells, a line each, as the shell
// words it.
std::vector<std::string> recovered_in(const std::string& folder) {
    std::vector<std::string> told;
    for (const recovery_report& r : recover_interrupted_writes(folder))
        told.push_back(recovery_words(r));
    return told;
}

using texts = std::vector<std::string>;

journal_entry sample_entry() {
    journal_entry entry;
    entry.target = "GAME.DAT";
    entry.identity = {0x1234, 0x56789abcdef};
    entry.offset = 700;
    entry.old_size = 2000;
    entry.new_size = 2000;
    entry.old_bytes = pattern(300, 60);
    entry.new_bytes = pattern(300, 66);
    return entry;
}

TEST(Journal, ReadsBackWhatWasWrittenAndRejectsAnyCutOrDamagedCopy) {
    const journal_entry entry = sample_entry();
    const byte_vector whole = encode_journal(entry);
    ASSERT_EQ(decode_journal(whole), entry);
    for (std::size_t size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(decode_journal(std::span(whole).first(size))) << "cut at " << size;
    for (const std::size_t at :
         {std::size_t{0}, std::size_t{40}, whole.size() / 2, whole.size() - 1}) {
        byte_vector damaged = whole;
        damaged[at] ^= 0x10;
        EXPECT_FALSE(decode_journal(damaged)) << "damaged at " << at;
    }
}

// Only a plain name in the journal's own folder, and spans a write of
// zoredit's could have made, within the largest file it takes.
TEST(Journal, IsActedOnOnlyWhenItDescribesAWriteZoreditMakes) {
    const auto with = [](auto change) {
        journal_entry entry = sample_entry();
        change(entry);
        return entry;
    };
    const struct {
        const char* what;
        journal_entry entry;
        bool plausible;
    } cases[] = {
        {"as written", sample_entry(), true},
        {"no name", with([](journal_entry& e) { e.target = ""; }), false},
        {"the folder itself", with([](journal_entry& e) { e.target = "."; }), false},
        {"the folder above", with([](journal_entry& e) { e.target = ".."; }), false},
        {"a file above", with([](journal_entry& e) { e.target = "../victim"; }), false},
        {"a file below", with([](journal_entry& e) { e.target = "sub/GAME.DAT"; }), false},
        {"an absolute path", with([](journal_entry& e) { e.target = "/etc/passwd"; }), false},
        {"a name with a NUL", with([](journal_entry& e) { e.target = std::string("GAME\0X", 6); }),
         false},
        {"span past the old end", with([](journal_entry& e) { e.offset = 1800; }), false},
        {"spans of two lengths in a file that keeps its size",
         with([](journal_entry& e) { e.new_bytes.pop_back(); }), false},
        {"a longer file, written from the span to the end", with([](journal_entry& e) {
             e.new_size = 2100;
             e.offset = 1700;
             e.new_bytes = pattern(400, 1);
         }),
         true},
        {"a longer file whose span stops short of the end",
         with([](journal_entry& e) { e.new_size = 2100; }), false},
        {"beyond the largest file taken", with([](journal_entry& e) {
             e.offset = std::int64_t{1} << 40;
             e.old_size = e.new_size = e.offset + 300;
         }),
         false},
        {"a negative offset", with([](journal_entry& e) { e.offset = -5; }), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(is_plausible_journal(c.entry), c.plausible);
        // Acted on or not, it survives its own format.
        EXPECT_EQ(decode_journal(encode_journal(c.entry)), c.entry);
    }
}

// A journal for GAME.DAT in `folder` as a write that changed [700, 1000)
// from `original` to `with` leaves it, the file holding `now`.
journal_entry entry_for(const temp_folder& folder, const byte_vector& original,
                        const byte_vector& with) {
    journal_entry entry;
    entry.target = "GAME.DAT";
    entry.identity = stamp_of_path(folder / "GAME.DAT").identity;
    entry.offset = 700;
    entry.old_size = entry.new_size = static_cast<std::int64_t>(original.size());
    entry.old_bytes.assign(original.begin() + 700, original.begin() + 1000);
    entry.new_bytes = with;
    return entry;
}

// What a killed write, or a hand that changed the folder since, leaves,
// and what the next start makes of it: the old bytes go back only into
// the very file the journal was written for, when every byte of its span
// is the old or the new one; otherwise the file stays as it is.
TEST(Journal, TheNextStartPutsBackOnlyATornWriteOfItsOwnFile) {
    const byte_vector original = pattern(2000, 61);
    const byte_vector with = pattern(300, 62);
    const byte_vector all_new = patched(original, 700, with);
    const byte_vector torn = patched(original, 700, byte_vector(with.begin(), with.begin() + 150));
    byte_vector restored_other = original;  // as from a backup older than the write
    restored_other[850] ^= 0x40;
    const std::string undone =
        "GAME.DAT: a write that was cut off has been undone; the file is as it was before it";
    const std::string changed_since =
        "GAME.DAT: .zoredit-journal holds a write that was cut off, but the file changed since "
        "(byte 850 holds neither what the write replaced nor what it wrote); nothing was put "
        "back and .zoredit-journal is kept; if the file is as you want it, remove the journal "
        "(rm .zoredit-journal)";
    const std::string gone =
        "GAME.DAT: .zoredit-journal was left by a write to a file that is no longer there; it "
        "was removed";
    const std::string implausible =
        ".zoredit-journal describes no write zoredit makes; it is left as it is (rm "
        ".zoredit-journal to clear it)";
    enum class journal_is { whole, cut_short, void_, for_other_inode, for_parent, for_link };
    const struct {
        const char* what;
        byte_vector file;
        journal_is journal;
        texts told;
        byte_vector after;
        bool journal_stays;  // and so GAME.DAT is not written while it stays
    } cases[] = {
        {"torn half-way", torn, journal_is::whole, {undone}, original, false},
        {"all new, killed before the journal was void",
         all_new,
         journal_is::whole,
         {undone},
         original,
         false},
        {"not touched yet", original, journal_is::whole, {undone}, original, false},
        {"journal cut short", torn, journal_is::cut_short, {}, torn, false},
        {"journal made void", all_new, journal_is::void_, {}, all_new, false},
        {"file replaced since", torn, journal_is::for_other_inode, {gone}, torn, false},
        {"file restored from an older copy",
         restored_other,
         journal_is::whole,
         {changed_since},
         restored_other,
         true},
        {"target outside the folder", torn, journal_is::for_parent, {implausible}, torn, false},
        {"target a link to the file",
         torn,
         journal_is::for_link,
         {"LINK.DAT: .zoredit-journal was left by a write to a file that is no longer there; "
          "it was removed"},
         torn,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder folder;
        folder.write("GAME.DAT", c.file);
        journal_entry entry = entry_for(folder, original, with);
        if (c.journal == journal_is::for_other_inode) entry.identity.number += 1;
        if (c.journal == journal_is::for_parent) entry.target = "../GAME.DAT";
        if (c.journal == journal_is::for_link) {
            fs::create_symlink("GAME.DAT", folder / "LINK.DAT");
            entry.target = "LINK.DAT";
        }
        byte_vector journal = encode_journal(entry);
        if (c.journal == journal_is::cut_short) journal.erase(journal.end() - 5, journal.end());
        if (c.journal == journal_is::void_) journal.clear();
        folder.write(journal_name, journal);

        EXPECT_EQ(recovered_in(folder.path()), c.told);
        EXPECT_EQ(folder.read("GAME.DAT"), c.after);
        const bool kept = c.journal_stays || c.journal == journal_is::for_parent;
        EXPECT_EQ(folder.exists(journal_name), kept);
        // A journal kept is told of again; one removed, never.
        EXPECT_EQ(recovered_in(folder.path()), kept ? c.told : texts{});
        if (c.journal_stays) {
            // Nothing is built on the file it names until it is cleared.
            const write_outcome outcome = patch_file(patch_of(folder / "GAME.DAT", 10, {1, 2}));
            EXPECT_FALSE(outcome.written);
            EXPECT_EQ(failure_text(outcome),
                      "GAME.DAT: an unfinished write left .zoredit-journal in its folder; start "
                      "zoredit in that folder to undo it");
            EXPECT_EQ(folder.read("GAME.DAT"), c.after);
        }
    }
}

// A write that made the file longer is taken back to the old length; a
// file whose length no step of the write gives is left as it is.
TEST(Journal, PutsTheOldLengthBackAndNeverAnyOther) {
    const byte_vector original = pattern(1000, 67);
    const byte_vector longer = [&] {
        byte_vector b = original;
        b.resize(1400, 0x11);
        return b;
    }();
    for (const std::size_t size_now : {std::size_t{1000}, std::size_t{1200}, std::size_t{1400},
                                       std::size_t{900}, std::size_t{1500}}) {
        SCOPED_TRACE(size_now);
        temp_folder folder;
        byte_vector now = longer;
        now.resize(size_now, 0x11);
        folder.write("GAME.DAT", now);
        journal_entry entry;
        entry.target = "GAME.DAT";
        entry.identity = stamp_of_path(folder / "GAME.DAT").identity;
        entry.offset = 1000;
        entry.old_size = 1000;
        entry.new_size = 1400;
        entry.new_bytes.assign(longer.begin() + 1000, longer.end());
        folder.write(journal_name, encode_journal(entry));
        recovered_in(folder.path());
        const bool in_range = size_now >= 1000 && size_now <= 1400;
        EXPECT_EQ(folder.read("GAME.DAT"), in_range ? original : now);
        EXPECT_EQ(folder.exists(journal_name), !in_range);
    }
}

// The file's owner took its write bit away: not even root writes it back.
TEST(Journal, AReadOnlyFileIsNotWrittenBackByAnyone) {
    temp_folder folder;
    const byte_vector original = pattern(2000, 68);
    const byte_vector torn = patched(original, 700, pattern(100, 69));
    folder.write("GAME.DAT", torn);
    folder.write(journal_name, encode_journal(entry_for(folder, original, pattern(300, 69))));
    ASSERT_EQ(::chmod((folder / "GAME.DAT").c_str(), 0444), 0);
    EXPECT_EQ(recovered_in(folder.path()),
              texts{"GAME.DAT: a write that was cut off could not be undone (the file is "
                    "read-only); .zoredit-journal is kept for the next start"});
    EXPECT_EQ(folder.read("GAME.DAT"), torn);
    EXPECT_TRUE(folder.exists(journal_name));
}

// Under the journal's name stands something else: nothing is followed or
// read, and the user learns what is there and how to clear it.
TEST(Journal, ANameTakenByAnythingButAFileIsNamedAndNeverFollowed) {
    const byte_vector original = pattern(2000, 70);
    const byte_vector torn = patched(original, 700, pattern(100, 71));
    const struct {
        const char* what;
        std::function<void(const temp_folder&)> make;
        std::string told;
        const char* kind;
        const char* removal;
    } cases[] = {
        {"a folder", [](const temp_folder& f) { fs::create_directory(f / journal_name); },
         ".zoredit-journal is a folder, not a journal of zoredit's; writes in place stay "
         "refused in this folder until it is removed (rmdir .zoredit-journal)",
         "a folder", "rmdir .zoredit-journal"},
        {"a FIFO", [](const temp_folder& f) { ::mkfifo((f / journal_name).c_str(), 0600); },
         ".zoredit-journal is a FIFO, not a journal of zoredit's; writes in place stay refused "
         "in this folder until it is removed (rm .zoredit-journal)",
         "a FIFO", "rm .zoredit-journal"},
        // A link to a journal that would undo the write: it is not followed.
        {"a link to a whole journal",
         [](const temp_folder& f) { fs::create_symlink("real-journal", f / journal_name); },
         ".zoredit-journal is a symbolic link, not a journal of zoredit's; writes in place stay "
         "refused in this folder until it is removed (rm .zoredit-journal)",
         "a symbolic link", "rm .zoredit-journal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        temp_folder folder;
        folder.write("GAME.DAT", torn);
        folder.write("real-journal", encode_journal(entry_for(folder, original, pattern(100, 71))));
        c.make(folder);
        EXPECT_EQ(recovered_in(folder.path()), texts{c.told});
        EXPECT_EQ(folder.read("GAME.DAT"), torn);
        EXPECT_TRUE(fs::exists(fs::symlink_status(folder / journal_name)));
        // A write in place needs the name for its own journal.
        fs::create_hard_link(folder / "GAME.DAT", folder / "ALSO.DAT");
        const byte_vector two = {1, 2};
        file_patch in_place = patch_of(folder / "GAME.DAT", 10, two);
        in_place.backup_name.clear();
        const write_outcome outcome = patch_file(in_place);
        EXPECT_FALSE(outcome.written);
        EXPECT_EQ(failure_text(outcome), "GAME.DAT: .zoredit-journal in its folder is " +
                                             std::string(c.kind) +
                                             ", not a journal of zoredit's; " + "remove it (" +
                                             c.removal + ") to write there");
        EXPECT_EQ(folder.read("GAME.DAT"), torn);
    }
}

// The next write in the folder clears away the temporary files killed
// writes left: this user's regular files of that name, nothing else.
TEST(LeftTempFiles, AreRemovedByTheNextWriteIfTheyAreThisUsersFiles) {
    temp_folder folder;
    folder.write("GAME.DAT", pattern(2000, 72));
    folder.write(".GAME.DAT.zoredit-Ab12Cd", pattern(10, 1));
    folder.write(".ZOR.BAK.zoredit-zz99ZZ", pattern(10, 1));
    folder.write(".GAME.DAT.zoredit-short", pattern(10, 1));  // not mkstemp's six
    folder.write("GAME.DAT.zoredit-Ab12Cd", pattern(10, 1));  // not hidden
    fs::create_directory(folder / ".OLD.DAT.zoredit-Qw34Er");
    fs::create_symlink("GAME.DAT", folder / ".LINK.DAT.zoredit-Ty56Ui");
    const bool as_root = ::geteuid() == 0;
    if (as_root) {
        folder.write(".THEIR.DAT.zoredit-Op78As", pattern(10, 1));
        ASSERT_EQ(::chown((folder / ".THEIR.DAT.zoredit-Op78As").c_str(), 65534, 65534), 0);
    }
    ASSERT_TRUE(patch_file(patch_of(folder / "GAME.DAT", 10, {1, 2})).written);
    texts expected = {".GAME.DAT.zoredit-short",
                      ".LINK.DAT.zoredit-Ty56Ui",
                      ".OLD.DAT.zoredit-Qw34Er",
                      "GAME.BAK",
                      "GAME.DAT",
                      "GAME.DAT.zoredit-Ab12Cd"};
    if (as_root) expected.insert(expected.begin() + 3, ".THEIR.DAT.zoredit-Op78As");
    EXPECT_EQ(folder.entries(), expected);
    EXPECT_EQ(remove_left_temp_files(folder.path()), 0);
}

TEST(Journal, IsLeftAloneWhileAnotherZoreditIsWritingInTheFolder) {
    temp_folder folder;
    folder.write("GAME.DAT", pattern(2000, 63));
    folder.write(journal_name, encode_journal(sample_entry()));
    const folder_lock writer(folder.path());
    EXPECT_EQ(recovered_in(folder.path()), texts{});
    EXPECT_TRUE(folder.exists(journal_name));
    EXPECT_EQ(folder.read("GAME.DAT"), pattern(2000, 63));
}

// A void journal whose name the folder would not let go (an append-only
// folder) is taken over by the next write in place.
TEST(Journal, AVoidJournalLeftStandingIsTakenOverByTheNextWrite) {
    temp_folder folder;
    const byte_vector original = pattern(3000, 73);
    prepare_in_place(folder, original);
    folder.write(journal_name, {});
    const byte_vector with = pattern(50, 74);
    const write_outcome outcome = patch_file(patch_of(folder / "GAME.DAT", 100, with));
    ASSERT_TRUE(outcome.written) << failure_text(outcome);
    EXPECT_EQ(folder.read("GAME.DAT"), patched(original, 100, with));
    EXPECT_FALSE(folder.exists(journal_name));
}

// Killed at each call of a write in place, half of that call's bytes on
// disk: after the next start the file is all old or all new, and all old
// whenever the kill came before the file was flushed (calls 1 to 5: the
// journal's write and flushes, the file's write and flush).
TEST(Journal, AWriteInPlaceKilledHalfWayIsUndoneByTheNextStart) {
    for (int at = 1;; ++at) {
        SCOPED_TRACE(at);
        temp_folder folder;
        const byte_vector original = pattern(9000, 64);
        prepare_in_place(folder, original);
        const byte_vector with = pattern(4768, 65);
        const file_patch patch = patch_of(folder / "GAME.DAT", 3000, with);
        const pid_t child = ::fork();
        if (child == 0) {
            // At call `at`, half of a write lands, then the process dies.
            active_system_calls() = call_counter::calls(at, 0);
            active_system_calls().write_some_at =
                [](file_handle fd, std::int64_t offset,
                   std::span<const std::uint8_t> data) -> result<std::size_t, int> {
                const auto write = native_system_calls().write_some_at;
                if (call_counter::hit()) {
                    (void)write(fd, offset, data.first(data.size() / 2));
                    ::_exit(9);
                }
                return write(fd, offset, data);
            };
            ::_exit(patch_file(patch).written ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        recovered_in(folder.path());
        const byte_vector now = folder.read("GAME.DAT");
        if (finished) {
            EXPECT_EQ(now, patched(original, 3000, with));
            break;
        }
        // Killed once the journal was void, the write had been done.
        EXPECT_TRUE(now == original || now == patched(original, 3000, with));
        if (at <= 5) {
            EXPECT_EQ(now, original) << "killed before the file was flushed";
        }
        EXPECT_EQ(folder.entries(), (texts{"ALSO.DAT", "GAME.BAK", "GAME.DAT"}));
        ASSERT_LT(at, 12);
    }
}

// ---- a journal planted by another user

// Writes a journal as the unprivileged user would plant it; true when it
// stands.
bool plant_journal(const std::string& path, const journal_entry& entry) {
    return run_unprivileged([&] {
               const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
               const byte_vector content = encode_journal(entry);
               const bool put = fd >= 0 && ::write(fd, content.data(), content.size()) ==
                                               static_cast<ssize_t>(content.size());
               ::close(fd);
               return put ? 0 : 1;
           }) == 0;
}

// Another user can write the folder (a shared game folder, /tmp) and leaves
// a journal there, whole and naming our file as a cut-off write would: it
// is not acted on, it stays, it names its owner, and our writes to the
// file it names wait for that user.
TEST(PlantedJournal, AnotherUsersJournalNeverWritesAndItsFileWaitsForThem) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    temp_folder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 01777), 0);
    const byte_vector original = pattern(2000, 75);
    const byte_vector all_new = patched(original, 700, pattern(300, 76));
    folder.write("GAME.DAT", all_new);
    folder.write("OTHER.DAT", pattern(100, 77));
    const journal_entry entry = entry_for(folder, original, pattern(300, 76));
    ASSERT_TRUE(plant_journal(folder / journal_name, entry));
    EXPECT_EQ(recovered_in(folder.path()),
              texts{".zoredit-journal belongs to nobody, not to you: zoredit leaves it as it is, "
                    "and writes to GAME.DAT stay refused until its owner (nobody) starts "
                    "zoredit in this folder to undo the write it cut off"});
    EXPECT_EQ(folder.read("GAME.DAT"), all_new);
    EXPECT_TRUE(folder.exists(journal_name));

    const write_outcome refused = patch_file(patch_of(folder / "GAME.DAT", 10, {1, 2}));
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(failure_text(refused),
              "GAME.DAT: an unfinished write by another user (nobody) left .zoredit-journal in "
              "its folder; they must start zoredit in that folder to undo it");
    EXPECT_EQ(folder.read("GAME.DAT"), all_new);
    // A file the journal does not name is written as ever, by a new file.
    EXPECT_TRUE(replace_file(folder / "OTHER.DAT", "OTHER.DAT", pattern(5, 78)).written);
}

// The attack the rules above close: a planted journal that names a file
// outside the folder, or a link to root's private file, as a write cut off
// in it. Root starting zoredit there changes neither.
TEST(PlantedJournal, NamingAFileOutsideTheFolderOrBehindALinkChangesNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    temp_folder top;
    ASSERT_EQ(::chmod(top.path().c_str(), 0755), 0);
    fs::create_directory(top / "shared");
    ASSERT_EQ(::chmod((top / "shared").c_str(), 01777), 0);
    const byte_vector secret = pattern(2000, 79);
    top.write("victim", secret);
    ASSERT_EQ(::chmod((top / "victim").c_str(), 0600), 0);
    file_facts victim;
    ASSERT_EQ(facts_of_path(top / "victim", victim), 0);
    for (const std::string& target : {std::string("../victim"), std::string("link")}) {
        SCOPED_TRACE(target);
        journal_entry entry;
        entry.target = target;
        entry.identity = victim.identity;
        entry.offset = 0;
        entry.old_size = entry.new_size = 2000;
        entry.old_bytes = byte_vector(2000, 0);
        entry.new_bytes = secret;
        const std::string shared = top / "shared";
        ASSERT_EQ(run_unprivileged([&] {
                      ::unlink((shared + "/link").c_str());
                      return ::symlink("../victim", (shared + "/link").c_str());
                  }),
                  0);
        ASSERT_TRUE(plant_journal(shared + "/" + journal_name, entry));
        const texts told = recovered_in(shared);
        ASSERT_EQ(told.size(), 1U);
        EXPECT_NE(told[0].find("belongs to nobody"), std::string::npos) << told[0];
        EXPECT_EQ(top.read("victim"), secret);
        // Even a journal of root's own with such a target acts on nothing.
        ASSERT_EQ(::lchown((shared + "/" + journal_name).c_str(), 0, 0), 0);
        recovered_in(shared);
        EXPECT_EQ(top.read("victim"), secret);
        fs::remove(fs::path(shared) / journal_name);
    }
}

// The program itself, started by root in a shared game folder where
// another user planted journals that would write ZOR.EXE or a file above
// the folder: every command that starts leaves both as they are and says
// whose journal it found.
TEST(PlantedJournal, RootsZoreditStartedThereWritesNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    game_folder game;
    ASSERT_EQ(::chmod(game.path().c_str(), 01777), 0);
    const byte_vector secret = pattern(500, 80);
    const std::string victim =
        game.path().parent_path() / (game.path().filename().string() + ".victim");
    testing::write_bytes(victim, secret);
    file_facts exe;
    ASSERT_EQ(facts_of_path(game.file("ZOR.EXE"), exe), 0);
    journal_entry entry;
    entry.target = "ZOR.EXE";
    entry.identity = exe.identity;
    entry.offset = 0;
    entry.old_size = entry.new_size = static_cast<std::int64_t>(game.made_exe.size());
    entry.old_bytes = byte_vector(game.made_exe.size(), 0);
    entry.new_bytes = game.made_exe;
    const std::string journal = game.file(journal_name);
    ASSERT_TRUE(plant_journal(journal, entry));
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"HISTORY"}, {"DUMP", "-"}, {"EXPORT", "-"}}) {
        SCOPED_TRACE(command.front());
        std::vector<std::string> argv{ZOREDIT_BINARY};
        argv.insert(argv.end(), command.begin(), command.end());
        const testing::program_result run = testing::run_with_deadline(
            game.path(), argv, std::chrono::seconds(10), testing::error_output::collected);
        EXPECT_NE(run.output.find("zoredit: .zoredit-journal belongs to nobody, not to you"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(game.folder.read("ZOR.EXE"), game.made_exe);
        EXPECT_EQ(testing::read_bytes(victim), secret);
        EXPECT_TRUE(game.folder.exists(journal_name));
    }
    std::filesystem::remove(victim);
}

}  // namespace
}  // namespace zor
