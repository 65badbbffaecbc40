/*
 * Answers where undo and redo lead by following the made_from numbers between kept states, with 0
 * standing for no state. The functions only read the lists they are given, which must run from
 * oldest to newest.
 */
#include "files/history_states.h"

namespace zor {

std::int64_t last_written_state(const std::vector<history_state>& states,
                                const std::vector<history_move>& moves) {
    const history_state* written = nullptr;
    for (auto it = states.rbegin(); it != states.rend() && written == nullptr; ++it)
        if (it->label != changed_outside_label) written = &*it;
    // Only a move later than the newest write counts: a write at order 5 and a move at 7 give the
    // move's target.
    if (!moves.empty() && (written == nullptr || moves.back().order > written->order))
        return moves.back().to;
    if (written != nullptr) return written->number;
    return states.empty() ? 0 : states.back().number;
}

const history_state* find_numbered(const std::vector<history_state>& states, std::int64_t number) {
    for (const history_state& state : states)
        if (state.number == number) return &state;
    return nullptr;
}

std::int64_t undo_state(const std::vector<history_state>& states, const history_state* current,
                        std::int64_t last_written) {
    const std::int64_t to = current == nullptr ? last_written : current->made_from;
    // An origin must have a lower number than its state, so repeated steps back cannot go in
    // circles.
    if (current != nullptr && to >= current->number) return 0;
    return find_numbered(states, to) != nullptr ? to : 0;
}

std::int64_t redo_state(const std::vector<history_state>& states, const history_state* current) {
    if (current == nullptr) return 0;
    for (auto it = states.rbegin(); it != states.rend(); ++it)
        if (it->made_from == current->number && it->number > current->number) return it->number;
    return 0;
}

std::int64_t state_back(const std::vector<history_state>& states, const history_state* current,
                        std::int64_t last_written, int steps) {
    std::int64_t at = 0;
    for (int i = 0; i < steps; ++i) {
        at = undo_state(states, current, last_written);
        if (at == 0) return 0;
        // undo_state gives only kept numbers, so this is never null, which would restart from
        // last_written.
        current = find_numbered(states, at);
    }
    return at;
}

}  // namespace zor
