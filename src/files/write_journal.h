#pragma once
// The rollback journal of a write in place. Before the first byte of a file
// is changed in place, the bytes about to be overwritten go into a journal
// file in the same folder, flushed to the disk; it is removed once the file
// itself is flushed. A journal still there at the next start was left by a
// run that was killed part-way, and its bytes are put back.
//
// The journal names its file and the file's device and inode, and ends in
// a checksum of all that comes before: a journal cut short (the run died
// while writing it, before the file was touched) fails the checksum and is
// only removed.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zor {

inline constexpr const char* journal_name = ".zoredit-journal";

struct journal_entry {
    std::string target;  // the file's name in the journal's folder
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t offset = 0;    // where old_bytes go back
    std::int64_t old_size = 0;  // the file's length before the write
    std::vector<std::uint8_t> old_bytes;

    bool operator==(const journal_entry&) const = default;
};

std::vector<std::uint8_t> encode_journal(const journal_entry& entry);
// Nothing for a journal that is cut short or damaged.
std::optional<journal_entry> decode_journal(std::span<const std::uint8_t> content);

// Creates the journal in the folder and flushes it and the folder; 0 or an
// error number (EEXIST when a journal is there already).
int write_journal(const std::string& folder, const journal_entry& entry);
// Removes it and flushes the folder; 0 or an error number.
int remove_journal(const std::string& folder);

// Puts back what a killed write left in the folder (under the folder's
// lock; a journal whose writer is still at work is left to it). Returns
// what the user is told, one text a line; none when there was nothing to do.
std::vector<std::string> recover_interrupted_writes(const std::string& folder);

}  // namespace zor
