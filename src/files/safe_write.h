#pragma once
// The one way zoredit changes a file on disk. A file is never left
// half-written: the new content goes into a temporary file in the same
// folder, is flushed to the disk and then renamed over the old one, so a
// crash, a kill or a full disk leaves either the old file or the new one.
// A file with other hard links, or in a folder that takes no new file, is
// written in place instead (only the bytes that differ, then flushed), and
// only after a backup; a failure there puts the old bytes back.
//
// Files zoredit read before (ZOR.EXE, a saved game) are changed only while
// they still are what it read: same device, inode, size and time of last
// change, and still the kind of file it was. Before the first change, the
// old file is copied whole to its backup, which is never overwritten.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "files/file_stamp.h"

namespace zor {

struct write_outcome {
    bool written = false;     // the file now holds the new bytes (or already held them)
    bool stale = false;       // nothing written: the file changed since it was read
    std::string message;      // why not, as "NAME: reason"; empty when written
    file_stamp stamp;         // the file as it now is, when written
    std::string backup_made;  // the name of the backup this write made, if it made one

    explicit operator bool() const { return written; }
};

// SAVE and DUMP: the whole file, created or replaced. A symbolic link is
// followed: the file it leads to is replaced, the link stays. `path` is
// where the file is (as found), `shown` its name in messages.
write_outcome replace_file(const std::string& path, const std::string& shown,
                           std::span<const std::uint8_t> bytes);

// ZOR.EXE and saved games: `bytes` at `offset` of a file zoredit has read.
struct file_patch {
    std::string path;   // where the file is (as found)
    std::string shown;  // its name in messages
    file_stamp read_as;
    std::int64_t offset = 0;
    std::span<const std::uint8_t> bytes;
    // Whether the whole content is still the kind of file that was read
    // (ZOR.EXE: "Desert" at the rules offset); empty: any content.
    std::function<bool(std::span<const std::uint8_t> content)> still_fits;
    // What the user can do when the file changed, after "...nothing was written. ".
    std::string changed_advice;
    // The backup's name, in the file's folder; empty: no backup.
    std::string backup_name;
};
write_outcome patch_file(const file_patch& patch);

// "NAME changed on disk since zoredit read it; nothing was written. " and
// the advice.
std::string changed_on_disk_text(const std::string& shown, const std::string& advice);

// The backup name of a file: its name without folder or extension, in
// capitals, and ".BAK" (ZORIL0.SVE and zoril0.sve: ZORIL0.BAK).
std::string backup_name_of(const std::string& path);

}  // namespace zor
