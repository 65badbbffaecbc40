#pragma once
// The history commands' work: HISTORY lists the versions ZOREDIT.HIS keeps
// of ZOR.EXE or a saved game, UNDO moves the file to the version it was
// made from, REDO to the newest version made from it, RESTORE @N to any
// kept version, and DIFF @N compares ZOR.EXE with version N (@-1: the one
// it was made from, @-2 the one before). Each returns what it found or
// did, or a problem; the shell words both.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/file_name.h"
#include "base/problem.h"
#include "base/result.h"
#include "files/history_keeping.h"
#include "files/history_store.h"
#include "rules/rules_differences.h"

namespace zor {

// Which file a history command is about.
struct history_subject {
    std::string save;                // a saved game's name; empty: ZOR.EXE
    std::int32_t rules_offset = -1;  // where to look for ZOR.EXE's rules first
};

// One line of HISTORY: a kept state, or a move between states.
struct history_entry {
    bool is_move = false;
    std::int64_t time = 0;
    // A state: its number and label, how many values it changed from the
    // one it was made from (when known), whether the file is it now.
    std::int64_t number = 0;
    std::string label;
    std::optional<std::size_t> changed;
    bool current = false;
    // A move: its kind, the number of the state it went to (in `number`)
    // and that state, while it is kept.
    history_move_kind move = history_move_kind::undo;
    std::optional<history_state> to_state;
};

// HISTORY: newest first, states and moves in the order they were kept.
struct history_listing {
    file_name file;
    bool outside = false;                // the file is none of the kept states
    std::vector<history_entry> entries;  // empty: no versions kept
};

result<history_listing, problem> list_history(const history_subject& subject);

// UNDO, REDO, RESTORE @N: the state the file now is.
struct history_moved {
    file_name file;
    history_move_kind kind = history_move_kind::undo;
    history_state to;
    std::size_t changed = 0;  // values the move changed
    bool already = false;     // the file was that state already: nothing written
    std::string backup;       // the backup the write made, if it made one
};

// Moves the file to the state UNDO or REDO finds, or to `version` for
// RESTORE. The writer says how the write goes on when its state cannot be
// kept; the history calls the write by the move's word.
result<history_moved, problem> move_in_history(const history_subject& subject,
                                               history_move_kind kind, std::int64_t version,
                                               history_writer writer);

// DIFF @N (N > 0) or @-N (N states back): ZOR.EXE's rules against the
// state's, its values first.
struct version_comparison {
    history_state version;
    std::vector<rules_difference> differences;
};

result<version_comparison, problem> compare_with_version(const history_subject& subject,
                                                         long number);

// A kept version of ZOR.EXE's rules: ZOR.EXE's as it is now, and with the
// version's region in their place.
struct version_rules {
    history_state version;
    rules_model now;
    rules_model rules;
};

// Version @N or @-N, as DIFF @N finds it.
result<version_rules, problem> read_version_rules(const history_subject& subject, long number);

// The oldest kept version that holds rules (the file as zoredit first
// found it, while that is kept); none when the history keeps none.
result<std::optional<version_rules>, problem> read_oldest_version(const history_subject& subject);

// The word a move is kept and told under: "UNDO", "REDO", "RESTORE".
const char* move_word(history_move_kind kind);

}  // namespace zor
