#pragma once
// ZOREDIT.HIS, the versions zoredit keeps in a folder of what its writes
// replaced (rules/history_record.h): ZOR.EXE's rules region and each saved
// game's unit block. A version is appended and flushed to the disk before
// the write it precedes, so a crash at any point leaves the version before
// it kept, or the write not done. The file is made by the first write that
// keeps a version. Each file keeps at least its last history_kept versions:
// once it has history_trimmed_at, a new history without its oldest takes
// the old one's place whole (a new file renamed over it).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "files/safe_write.h"
#include "rules/history_record.h"

namespace zor {

inline constexpr const char* history_file_name = "ZOREDIT.HIS";
inline constexpr std::size_t history_kept = 200;
inline constexpr std::size_t history_trimmed_at = 250;

// What is about to write, for its version's record.
struct history_writer {
    std::string label = "zoredit";  // "IMPORT MOD.TOML", "Update", "APPLY", "UNDO", ...
    history_kind kind = history_kind::write;
    std::uint32_t restores = 0;
    // Told why the version cannot be kept (history_not_kept_text); true:
    // the write goes on without it. Empty: it goes on.
    std::function<bool(const std::string& why)> go_on_without;
};

// A folder's history as read, and what was left out of it, as notes
// ("ZOREDIT.HIS: ...") for the user.
struct folder_history {
    std::vector<history_record> records;
    std::vector<std::string> notes;
};

// "" (no history yet is an empty one), or why the history could not be read.
// A record keeps its bytes where `keeps_bytes` says so (called with each
// record in order; empty: every record).
std::string read_history(const std::string& folder, folder_history& history,
                         const std::function<bool(const history_record&)>& keeps_bytes = {});

// One file's records, oldest first.
std::vector<const history_record*> records_of(const folder_history& history,
                                              const std::string& file);

// Where an append put its record, for taking it back.
struct history_append {
    bool made_file = false;  // the history was new
    bool trimmed = false;    // a new history took the old one's place
    std::int64_t end_before = 0;
};

// Appends the version (numbered after the file's last one), flushed to the
// disk with the folder when the history is new, and trims it. "" or why
// not, as "ZOREDIT.HIS: reason". Call it holding the folder's lock.
std::string append_history(const std::string& folder, history_record record,
                           history_append* appended = nullptr);

// Takes back an append whose write then did not happen (not a trim, whose
// dropped versions are gone): the history is as it was before it.
void take_back_append(const std::string& folder, const history_append& appended);

// "ZOREDIT.HIS: reason; the version of NAME this write replaces is not kept"
std::string history_not_kept_text(const std::string& why, const std::string& shown);

// How many values a write changes, from the bytes it replaces to those it
// writes.
using change_counter = std::function<std::size_t(std::span<const std::uint8_t> replaced,
                                                 std::span<const std::uint8_t> written)>;

// Sets the patch (its bytes already set) to keep the bytes it replaces as a
// version of `file` (its name in the history) in the history of `folder`,
// with how many values the write changes, or, when they cannot be kept, to
// ask the writer whether to go on without; a version kept for a write that
// then does not happen is taken back.
void keep_replaced_version(file_patch& patch, const std::string& folder, const std::string& file,
                           const history_writer& writer, change_counter count_changes);

}  // namespace zor
