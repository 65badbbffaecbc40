#pragma once
// The rollback journal of a write in place. Before the first byte of a file
// is changed in place, the bytes about to be overwritten and the bytes
// that replace them go into a journal file in the same folder, flushed to
// the disk; once the file itself is flushed the journal is made void
// (emptied and flushed) and then removed. A journal still whole at the
// next start was left by a run that was killed part-way (journal_recovery.h).
//
// The journal names its file and the file's identity, and ends in
// a checksum of all that comes before: a journal cut short (the run died
// while writing it, before the file was touched) or made void fails the
// checksum and is only removed.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/problem.h"
#include "platform/file_facts.h"

namespace zor {

inline constexpr const char* journal_name = ".zoredit-journal";

struct journal_entry {
    std::string target;  // the file's name in the journal's folder
    file_identity identity;
    std::int64_t offset = 0;              // where the changed span starts
    std::int64_t old_size = 0;            // the file's length before the write
    std::int64_t new_size = 0;            // and after it
    std::vector<std::uint8_t> old_bytes;  // the span before the write
    std::vector<std::uint8_t> new_bytes;  // and after it

    bool operator==(const journal_entry&) const = default;
};

std::vector<std::uint8_t> encode_journal(const journal_entry& entry);
// Nothing for a journal that is cut short, void or damaged.
std::optional<journal_entry> decode_journal(std::span<const std::uint8_t> content);

// Whether an entry describes a write zoredit makes: a plain name in the
// journal's folder and spans that fit the sizes, all within the largest
// file zoredit takes. Anything else is not acted on, whoever wrote it.
bool is_plausible_journal(const journal_entry& entry);

// Creates the journal in the folder and flushes it and the folder; 0 or an
// error number (EEXIST when a journal is there already). A void journal of
// this user's, left where the folder let it be emptied but not removed,
// is written over.
int write_journal(const std::string& folder, const journal_entry& entry);
// Makes the journal void, then removes it and flushes the folder; 0 once
// it is void (it may still stand, empty) or the error number of why it
// could not be voided.
int clear_journal(const std::string& folder);

// What stands under the journal's name in a folder, read without
// following a link and without waiting on a FIFO.
struct journal_found {
    bool exists = false;
    bool seen = false;                   // whether info holds what the name is
    file_facts info;                     // the name's own entry, not followed
    std::optional<journal_entry> entry;  // a regular file whose bytes decode
    int error = 0;                       // why a regular file could not be read
};
journal_found find_journal(const std::string& folder);

// Why a write to `target` (a name in `folder`) must wait for a journal left
// there: a whole journal naming it, or, for a write in place, any journal
// at all (it takes the journal's name). Nothing when the write may go on.
// The problem (journal_left) names no file: the caller's file is the one
// it stops.
std::optional<problem> journal_refusal(const std::string& folder, const std::string& target,
                                       bool in_place);

}  // namespace zor
