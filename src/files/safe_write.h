#pragma once
// The one way zoredit changes a file on disk. A file is never left
// half-written: the new content goes into a temporary file in the same
// folder, is flushed to the disk and then renamed over the old one, so a
// crash, a kill or a full disk leaves either the old file or the new one.
// Where a new file cannot stand for the old one (other hard links, an
// owner or group we cannot give it, a folder that takes no new file) the
// file is written in place instead, only after a backup, under a rollback
// journal (write_journal.h), with the changed bytes in one write; a
// failure there puts the old bytes back.
//
// One zoredit at a time writes in a folder: each write holds the folder's
// lock from its checks to its end. Files zoredit read before (ZOR.EXE, a
// saved game) are changed only while they still are what it read: same
// device, inode, size, modification and change time, and still the kind of
// file it was. A file without its owner's write bit is never written, even
// by root. Before the first change, the old file is copied whole to its
// backup, which is never overwritten. Those rules are write_policy.h's;
// this file is how the write is made. A write that does not happen says
// why as a problem (base/problem.h), which the shell words.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/file_name.h"
#include "base/problem.h"
#include "files/file_stamp.h"
#include "files/write_policy.h"

namespace zor {

struct write_outcome {
    bool written = false;       // the file now holds the new bytes (or already held them)
    bool already_held = false;  // written: it held them already and was left untouched
    problem failure;            // not written: why not (its written field says what was)
    file_stamp stamp;           // the file as it now is, when written
    // The name of the backup this write made, if it made one (a failure
    // after it carries it too).
    std::string backup_made;

    explicit operator bool() const { return written; }
};

// SAVE and DUMP: the whole file, created or replaced. A symbolic link is
// followed: the file it leads to is replaced, the link stays. `path` is
// where the file is (as found), `shown` its name in messages.
write_outcome replace_file(const std::string& path, const file_name& shown,
                           std::span<const std::uint8_t> bytes);

// The same, for a caller that already holds the folder's lock.
write_outcome replace_file_holding_lock(const std::string& path, const file_name& shown,
                                        std::span<const std::uint8_t> bytes);

// ZOR.EXE and saved games: `bytes` at `offset` of a file zoredit has read.
struct file_patch {
    std::string path;  // where the file is (as found)
    file_name shown;   // its name in messages
    file_stamp read_as;
    std::int64_t offset = 0;
    std::span<const std::uint8_t> bytes;
    // Whether the whole content is still the kind of file that was read
    // (ZOR.EXE: "Desert" at the rules offset); empty: any content.
    std::function<bool(std::span<const std::uint8_t> content)> still_fits;
    // What the user can do when the file changed since it was read.
    change_advice changed_advice = change_advice::run_again;
    // The backup's name, in the file's folder; empty: no backup.
    std::string backup_name;
    // Given the bytes about to be replaced, holding the lock, after the
    // backup and all a full disk could stop, just before the file changes:
    // nothing lets the write go on, a problem stops it and is its failure.
    // after_failed_write is called, still holding the lock, when the file
    // then was not written.
    std::function<std::optional<problem>(std::span<const std::uint8_t> replaced)> before_write;
    std::function<void()> after_failed_write;
    // Called, still holding the lock, once the file holds the new bytes
    // (not when it held them already).
    std::function<void()> after_write;
};
write_outcome patch_file(const file_patch& patch);

// Patches of several files of one folder written as one command (APPLY):
// the lock taken once, every file checked, backed up and its new content
// made ready first; then one call of before_writes in place of each
// patch's before_write; then the files replaced one after the other, and
// one sync of the folder for them all. So a history keeps the states of
// all of them in one transaction, and N files cost about N syncs, not 3N.
// A file the others do not share the folder of is refused.
struct patch_batch {
    std::vector<file_patch> patches;
    // Given, for each patch, the bytes about to be replaced (nullopt when
    // it stopped already or holds its bytes already), gives for each a
    // refusal as before_write does (nothing lets it go on).
    std::function<std::vector<std::optional<problem>>(
        const std::vector<std::optional<std::span<const std::uint8_t>>>& replaced)>
        before_writes;
    // Called, holding the lock, as soon as each file's write is done or
    // stopped, before the next file changes.
    std::function<void(std::size_t index, const write_outcome& outcome)> after_each;
};
std::vector<write_outcome> patch_files(const patch_batch& batch);

}  // namespace zor
