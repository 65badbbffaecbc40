#pragma once
// ZOREDIT.HIS: the states zoredit has seen of the files it edits in one
// folder (ZOR.EXE's rules region, each saved game's unit block), kept in
// a SQLite database, and the moves UNDO, REDO and RESTORE made between
// them.
//
// The folder may be writable by others, so the database is treated as
// untrusted input: it is used only when it is a regular file owned by this
// user, it is opened in SQLite's defensive mode with no trusted schema and
// no extensions, and its application id and schema are checked before
// anything is read. One history per folder, found in any case of its
// name; files are keyed by their names folded to upper case, so a folder
// whose names were lower-cased keeps its history.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/problem.h"
#include "base/result.h"

namespace zor {

inline constexpr const char* history_file_name = "ZOREDIT.HIS";
// Where a history in the earlier record format goes once it is carried
// over into the database.
inline constexpr const char* old_history_file_name = "ZOREDIT.HIS.OLD";
// Each file keeps at least this many states, however many files the
// folder holds.
inline constexpr std::size_t history_kept = 200;

struct history_problem {
    history_trouble kind = history_trouble::system_error;
    int error = 0;
    history_facts facts;
    std::string shown;  // the history's name as it stands on disk ("ZOREDIT.HIS", "zoredit.his")
};

// The history's name in the problem: as it stands on disk.
std::string history_name_of(const history_problem& problem);
// The history of the folder `path` is in could not be used: the problem
// the shell words, the history named beside `path`, as `path` is named.
problem unusable_history_problem(const history_problem& trouble, const std::string& path);

template <typename T>
using history_result = result<T, history_problem>;

// 64-bit FNV-1a of a state's bytes, as the store keeps it to find a state
// by its content (the bytes themselves are compared as well).
std::uint64_t hash_of_state(std::span<const std::uint8_t> bytes);

struct history_state {
    std::int64_t number = 0;     // from 1 for each file, never given twice
    std::int64_t time = 0;       // seconds since 1970 UTC, when it was kept
    std::string label;           // how it was made: "IMPORT b.toml", "Update", "APPLY", ...
    std::int64_t made_from = 0;  // the state its write replaced; 0: none
    std::optional<std::int64_t> changed;  // values changed from made_from, when counted
    std::uint64_t hash = 0;
    std::int64_t order = 0;  // one counter for the states and moves of a history

    bool operator==(const history_state&) const = default;
};

enum class history_move_kind : std::uint8_t { undo = 1, redo = 2, restore = 3 };

struct history_move {
    std::int64_t order = 0;  // the same counter as history_state::order
    std::int64_t time = 0;
    history_move_kind kind = history_move_kind::undo;
    std::int64_t from = 0;  // the state the file was in
    std::int64_t to = 0;    // the state it was moved to

    bool operator==(const history_move&) const = default;
};

class history_store {
public:
    enum class access { read, write };

    // Opens the folder's history. For reading, a folder without one gives an
    // empty store (nothing is made). For writing, one is made if none is
    // there, with the mode bits `create_mode` (the edited file's, never
    // wider than 0666 and without execute bits). A history in the earlier
    // record format is carried over into a new database on the first open
    // for writing, the old file renamed to old_history_file_name; opened
    // for reading, it is read as it is. Refused: another user's history,
    // one that is not a regular file, a damaged one; for writing also one
    // without its owner's write bit.
    static history_result<history_store> open(const std::string& folder, access how,
                                              std::uint32_t create_mode = 0600);

    history_store(history_store&&) noexcept;
    history_store& operator=(history_store&&) noexcept;
    ~history_store();

    // The history's name as it stands on disk (ZOREDIT.HIS by default).
    const std::string& shown() const;

    // One transaction around everything between begin and commit; a store
    // destroyed without commit rolls back. Commit makes it durable (synced)
    // before it returns.
    history_result<void> begin();
    history_result<void> commit();
    void rollback();

    // `file` is the file's name as on disk; it is matched in any case.
    history_result<std::vector<history_state>> list_states(
        const std::string& file) const;  // oldest first
    history_result<std::vector<history_move>> list_moves(
        const std::string& file) const;  // oldest first
    // The newest state whose bytes are `bytes`, if any.
    history_result<std::optional<history_state>> find_state(
        const std::string& file, std::span<const std::uint8_t> bytes) const;
    history_result<std::vector<std::uint8_t>> state_bytes(const std::string& file,
                                                          std::int64_t number) const;
    // Keeps a new state, numbered after the file's highest ever, and returns it.
    history_result<history_state> add_state(const std::string& file, const std::string& label,
                                            std::int64_t made_from,
                                            std::optional<std::int64_t> changed,
                                            std::span<const std::uint8_t> bytes, std::int64_t time);
    // Takes back a state kept for a write that then did not happen.
    history_result<void> remove_state(const std::string& file, std::int64_t number);
    history_result<history_move> add_move(const std::string& file, history_move_kind kind,
                                          std::int64_t from, std::int64_t to, std::int64_t time);
    // Deletes the file's oldest states beyond the newest `kept` (rows only),
    // and the moves that name only states that are gone.
    history_result<void> trim(const std::string& file, std::size_t kept = history_kept);

private:
    struct connection;
    explicit history_store(std::unique_ptr<connection> db);
    std::unique_ptr<connection> db_;
};

}  // namespace zor
