#pragma once
// Where a file stands among its kept states, and where UNDO, REDO and
// `@-N` lead from there. Worked out from the states alone: the file's own
// content says which state it is in (history_store::find_state), never a
// replay of what was done to it.

#include <cstdint>
#include <optional>
#include <vector>

#include "files/history_store.h"

namespace zor {

// How the states zoredit keeps without a write of its own are labelled.
inline constexpr const char* first_found_label = "as zoredit first found it";
inline constexpr const char* changed_outside_label = "changed outside zoredit";

// The state zoredit last put in the file: the newest state a write made
// (not one kept as changed outside zoredit), or where a later UNDO, REDO
// or RESTORE went. A file that equals no kept state was made from it.
// 0: none.
std::int64_t last_written_state(const std::vector<history_state>& states,
                                const std::vector<history_move>& moves);

// The state numbered `number`, if it is kept.
const history_state* find_numbered(const std::vector<history_state>& states, std::int64_t number);

// The state the file would go back to from `current`: the one it was
// made from (nothing: the file equals no kept state, and goes back to
// last_written). Never a state made after the current one; 0 when there
// is none kept.
std::int64_t undo_state(const std::vector<history_state>& states, const history_state* current,
                        std::int64_t last_written);

// The newest state made from `current`: what REDO goes forward to. A
// write after an UNDO is made from the state UNDO went to, so it is the
// newest and ends what REDO reached before. 0 when there is none.
std::int64_t redo_state(const std::vector<history_state>& states, const history_state* current);

// `steps` times back from `current` as UNDO goes (for @-N); 0 when the
// line ends first.
std::int64_t state_back(const std::vector<history_state>& states, const history_state* current,
                        std::int64_t last_written, int steps);

}  // namespace zor
