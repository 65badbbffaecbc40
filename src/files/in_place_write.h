#pragma once
// Changing an existing file where it is, for the files a rename may not
// replace. All or nothing: the bytes about to be overwritten go into the
// folder's rollback journal first (see write_journal.h), the changed span
// is written with one write, and any failure puts the old bytes back.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "base/problem.h"
#include "files/file_stamp.h"

namespace zor {

// What a write of new content into a file left, whichever way it went.
struct write_step {
    int error = 0;       // 0, or what stopped the write (the file is as it was)
    bool stale = false;  // the file is no longer the one `expected` describes
    bool undone = true;  // false: a failure whose old bytes could not be put back
    file_stamp stamp;    // the file as it now is, once written
    // Why the caller stopped the write at its last moment.
    std::optional<problem> refusal;
    // Why a journal left in the folder stops the write (error is then
    // journal_left_over).
    std::optional<problem> blocked_by;
    // The write was made but its journal could not be made void, so it was
    // taken back (error says why the journal could not be).
    bool journal_not_cleared = false;
};

// Whether a file could not be created because the folder takes no new
// entry at all (its permissions, a read-only file system).
bool folder_takes_no_new_file(int error);

// `real` is the file (links followed), `old_bytes` its whole content now.
// Where the folder takes no new file, no journal can be made and the write
// goes ahead without one.
write_step write_in_place(const std::string& real, std::span<const std::uint8_t> old_bytes,
                          std::span<const std::uint8_t> new_bytes, const file_stamp* expected);

}  // namespace zor
