#pragma once
// How a write keeps its states in the folder's history (history_store.h).
// Before the file changes, holding the folder's lock, the state the write
// replaces is found by its content (kept as "changed outside zoredit", or
// "as zoredit first found it" in an empty history, when no kept state
// holds it) and the state the write makes is kept, made from it, in one
// transaction that is durable before the file is touched. A write that
// then fails takes its new state back. A move to a kept state (UNDO, REDO,
// RESTORE) makes no new state: it is listed as a move once the file holds
// it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/problem.h"
#include "files/history_states.h"
#include "files/history_store.h"
#include "files/safe_write.h"

namespace zor {

// A write that moves the file to one of its kept states.
struct history_move_to {
    history_move_kind kind = history_move_kind::undo;
    std::int64_t to = 0;
};

// What is about to write, for the state it makes.
struct history_writer {
    std::string label = "zoredit";  // "IMPORT MOD.TOML", "Update", "APPLY", ...
    std::optional<history_move_to> move;
    // Told why the states cannot be kept (a versions_not_kept problem:
    // the history, its trouble, the file or how many); true: the write
    // goes on without them. Empty: it goes on.
    std::function<bool(const problem& why)> go_on_without;
};

// How many values a write changes, from the bytes it replaces to those it
// writes.
using change_counter = std::function<std::size_t(std::span<const std::uint8_t> replaced,
                                                 std::span<const std::uint8_t> written)>;

// Where a file's states are kept: the folder it really is in (links
// followed) and its name there.
struct history_place {
    std::string folder;
    std::string name;
};
history_place history_place_of(const std::string& path);

// What keep_states kept: the state the file was in (found or added) and
// the one the write makes (none for a move).
struct states_kept {
    std::int64_t from = 0;
    std::optional<std::int64_t> added;
};

// One file's part in keeping states: its name in the history, the bytes
// its write replaces and those it writes.
struct file_states {
    std::string name;
    std::span<const std::uint8_t> replaced;
    std::span<const std::uint8_t> written;
};

// Keeps, for each file of `folder`, the state its write replaces and the
// one it makes, as above, all in one transaction committed before it
// returns.
history_result<std::vector<states_kept>> keep_states(const std::string& folder,
                                                     std::span<const file_states> files,
                                                     const history_writer& writer,
                                                     std::uint32_t create_mode,
                                                     const change_counter& count_changes);

// The same for one file: the state a write replaces and the one it makes. `create_mode`: the edited
// file's mode bits, which a new history gets.
history_result<states_kept> keep_states(const history_place& place,
                                        std::span<const std::uint8_t> replaced,
                                        std::span<const std::uint8_t> written,
                                        const history_writer& writer, std::uint32_t create_mode,
                                        const change_counter& count_changes);

// Sets the batch (its patches' bytes already set) to keep the states of
// its files in the history of the folder they are in, every state in one
// transaction once every file is ready to be replaced; when they cannot be
// kept, the writer is asked once for them all whether to go on without
// them. A write that then fails takes its state back; a move is listed
// once its file holds it.
void keep_replaced_versions(patch_batch& batch, const history_writer& writer,
                            change_counter count_changes);

// One patch written as a batch of one, keeping its states as above.
write_outcome write_keeping_versions(const file_patch& patch, const history_writer& writer,
                                     change_counter count_changes);

}  // namespace zor
