#pragma once
// Putting back what a write in place that was killed part-way left torn.
//
// The journal is a file in a folder others may write too, so it is acted
// on only when it is this user's own regular file, names a plain file in
// the same folder that is still the one it was written for and that this
// user may write by its mode bits, and the file's changed span holds, at
// every place, either the old byte or the new one. Anything else is left
// as it is, journal included, and the user is told what was found and
// who or what can clear it; writes to the file it names stay refused
// meanwhile (write_journal.h).

#include <cstdint>
#include <string>
#include <vector>

#include "base/problem.h"

namespace zor {

// What a start found of a write that was cut off, and what it did about it.
enum class recovery_finding {
    journal_unreadable,  // error_number: why the journal could not be read
    not_a_journal,       // entry: something else has the journal's name
    another_users,       // owner; target (empty: the journal names no file zoredit writes)
    not_plausible,       // the journal describes no write zoredit makes; it is kept
    target_gone,         // the file it names is no longer there: the journal was removed
                         // (error_number: or could not be)
    not_undone,          // error_number (0: the file is read-only): the journal is kept
    changed_since,       // change: the file changed since; the journal is kept
    undone,              // the file is as it was (error_number: the journal could not be
                         // cleared)
};

// How the file a journal names changed since the write was cut off.
enum class file_change {
    length,      // size: a length no step of the write gives (old_size or new_size)
    unreadable,  // error_number: it could not be read back
    byte,        // offset: a byte neither the old one nor the new one
};

struct recovery_report {
    recovery_finding finding = recovery_finding::undone;
    std::string journal;  // the journal's name, and the file's, in the folder
    std::string target;
    int error_number = 0;
    entry_kind entry = entry_kind::file;
    std::int64_t owner = 0;  // a user id
    file_change change = file_change::length;
    std::int64_t size = 0;
    std::int64_t old_size = 0;
    std::int64_t new_size = 0;
    std::int64_t offset = 0;
    bool operator==(const recovery_report&) const = default;
};

// Runs under the folder's lock; a journal whose writer is still at work is
// left to it. Returns what the user is told of, one report a line; none
// when there was nothing to do.
std::vector<recovery_report> recover_interrupted_writes(const std::string& folder);

}  // namespace zor
