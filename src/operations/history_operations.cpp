/*
 * Answers history requests from one reading of the file and its kept states, taken at the start of
 * each request. Listing, moving and reading a version all begin with that reading, and comparing
 * goes through reading a version. A state is chosen by its number in the lists, and its bytes are
 * then fetched from the store that was opened along with them. Only a move writes to the file,
 * after the chosen state has been found, read and checked for rules.
 */
#include "operations/history_operations.h"

#include <utility>

#include "files/batch_file.h"
#include "files/history_states.h"
#include "files/history_versions.h"

namespace zor {
namespace {

// The history is named beside the file, as the file is named.
problem history_trouble_problem(const history_problem& trouble, const versioned_file& file) {
    // The path sits in a different member for a saved game than for a program, so the flag decides
    // which one is read.
    return unusable_history_problem(trouble,
                                    file.is_saved_game ? file.save.name.path : file.exe.path);
}

// The file's states and moves, and the state it is in now (none: it
// equals no kept state).
struct kept_states {
    // Kept with the lists because the bytes of a state are fetched from it later, by number.
    history_store store;
    std::vector<history_state> states;
    std::vector<history_move> moves;
    std::optional<history_state> current;
};

result<kept_states, problem> read_states(const versioned_file& file) {
    const auto trouble = [&file](const history_problem& p) {
        return failure{history_trouble_problem(p, file)};
    };
    auto store = history_store::open(file.folder, history_store::access::read);
    if (!store) return trouble(store.error());
    auto states = store->list_states(file.name);
    if (!states) return trouble(states.error());
    auto moves = store->list_moves(file.name);
    if (!moves) return trouble(moves.error());
    auto current = store->find_state(file.name, file.now);
    if (!current) return trouble(current.error());
    return kept_states{std::move(*store), std::move(*states), std::move(*moves),
                       std::move(*current)};
}

// The file and its history, read.
struct file_history {
    versioned_file file;
    kept_states states;
};

result<file_history, problem> read_file_history(const history_subject& subject) {
    versioned_file file;
    if (result<void, problem> found = read_versioned_file(subject.save, subject.rules_offset, file);
        !found)
        return failure{found.error()};
    // The file has to be read first: its folder, name and present bytes are what the history is
    // opened and searched with.
    result<kept_states, problem> states = read_states(file);
    if (!states) return failure{states.error()};
    return file_history{std::move(file), std::move(*states)};
}

// How many values a state changed from the one it was made from: as kept,
// or counted from both states' bytes.
std::optional<std::size_t> changes_of(const versioned_file& file, const kept_states& states,
                                      const history_state& state) {
    // A kept count is taken as it is, which spares reading the bytes of two states.
    if (state.changed) return static_cast<std::size_t>(*state.changed);
    // A made_from of 0 names no earlier state, and one that is no longer in the list leaves
    // nothing to compare with. The count is then unknown, which is not the same as 0 changes.
    if (state.made_from == 0 || find_numbered(states.states, state.made_from) == nullptr)
        return std::nullopt;
    const auto was = states.store.state_bytes(file.name, state.made_from);
    const auto now = states.store.state_bytes(file.name, state.number);
    // A failed read costs only this count, so one unreadable state does not stop the whole
    // listing.
    if (!was || !now || !fits_version(file, *was) || !fits_version(file, *now)) return std::nullopt;
    return count_changed_values(file, *was, *now);
}

problem version_problem(problem_kind kind, const file_name& file, std::int64_t number) {
    problem p = file_problem(kind, file);
    p.version = number;
    return p;
}

}  // namespace

const char* move_word(history_move_kind kind) {
    switch (kind) {
        case history_move_kind::undo:
            return "UNDO";
        case history_move_kind::redo:
            return "REDO";
        case history_move_kind::restore:
            return "RESTORE";
    }
    // Reached only by a value outside the three kinds; without it the function could end with no
    // value returned.
    return "UNDO";
}

result<history_listing, problem> list_history(const history_subject& subject) {
    result<file_history, problem> read = read_file_history(subject);
    if (!read) return failure{read.error()};
    const versioned_file& file = read->file;
    const kept_states& states = read->states;
    history_listing listing;
    listing.file = file.shown;
    // With no states kept at all the file does not count as outside, since there is nothing it
    // could have matched.
    listing.outside = !states.states.empty() && !states.current;
    auto state = states.states.rbegin();
    auto move = states.moves.rbegin();
    // Merges the two lists from their ends, which relies on both being in ascending order. States
    // of order 1, 2 and 5 with moves of order 3 and 4 come out as 5, 4, 3, 2, 1.
    while (state != states.states.rend() || move != states.moves.rend()) {
        history_entry entry;
        // The end checks come before the orders are compared, so a list that has run out is not
        // dereferenced. On equal orders the state goes first.
        const bool move_next = move != states.moves.rend() &&
                               (state == states.states.rend() || move->order > state->order);
        if (move_next) {
            entry.is_move = true;
            entry.time = move->time;
            entry.move = move->kind;
            entry.number = move->to;
            if (const history_state* to = find_numbered(states.states, move->to))
                entry.to_state = *to;
            ++move;
        } else {
            entry.time = state->time;
            entry.number = state->number;
            entry.label = state->label;
            entry.changed = changes_of(file, states, *state);
            entry.current = states.current && states.current->number == state->number;
            ++state;
        }
        listing.entries.push_back(std::move(entry));
    }
    return listing;
}

result<history_moved, problem> move_in_history(const history_subject& subject,
                                               history_move_kind kind, std::int64_t version,
                                               history_writer writer) {
    result<file_history, problem> read = read_file_history(subject);
    if (!read) return failure{read.error()};
    versioned_file& file = read->file;
    const kept_states& states = read->states;
    const history_state* current = states.current ? &*states.current : nullptr;
    // The version argument counts for a restore alone. Undo is also given the last written state,
    // while redo has only the current one to start from, and that is null when the file equals no
    // kept state.
    const std::int64_t to =
        kind == history_move_kind::undo
            ? undo_state(states.states, current, last_written_state(states.states, states.moves))
        : kind == history_move_kind::redo ? redo_state(states.states, current)
                                          : version;
    const history_state* target = find_numbered(states.states, to);
    if (target == nullptr) {
        const problem_kind why = kind == history_move_kind::undo   ? problem_kind::nothing_to_undo
                                 : kind == history_move_kind::redo ? problem_kind::nothing_to_redo
                                                                   : problem_kind::version_missing;
        return failure{version_problem(why, file.shown, to)};
    }
    const auto bytes = states.store.state_bytes(file.name, to);
    if (!bytes) return failure{history_trouble_problem(bytes.error(), file)};
    // Tested before the check for the state the file is already in, so a state without rules is
    // refused even if the file is in it now.
    if (!holds_rules(file, *bytes)) {
        problem p = version_problem(problem_kind::version_without_rules, file.shown, to);
        p.version_label = target->label;
        p.version_time = target->time;
        return failure{std::move(p)};
    }
    history_moved moved{file.shown, kind, *target, 0, false, {}};
    // With the file in state 4, a restore of 4 ends here, with changed still 0 and backup empty.
    if (states.current && states.current->number == to) {
        moved.already = true;
        return moved;
    }
    // Counted ahead of the write, while file.now is still the content the move replaces.
    moved.changed = count_changed_values(file, file.now, *bytes);
    // The writer was taken by value, so setting its label and move leaves the caller's own
    // untouched. Its other settings go to the write as they came.
    writer.label = move_word(kind);
    writer.move = history_move_to{kind, to};
    const write_outcome written = write_version(file, *bytes, writer);
    if (!written) return failure{written.failure};
    moved.backup = written.backup_made;
    return moved;
}

result<version_rules, problem> read_version_rules(const history_subject& subject, long number) {
    result<file_history, problem> read = read_file_history(subject);
    if (!read) return failure{read.error()};
    const versioned_file& file = read->file;
    const kept_states& states = read->states;
    const history_state* current = states.current ? &*states.current : nullptr;
    // A positive number is the state itself. Others are steps back, so -2 asks state_back for 2
    // steps.
    const std::int64_t wanted =
        number > 0
            ? number
            : state_back(states.states, current, last_written_state(states.states, states.moves),
                         static_cast<int>(-number));
    const history_state* found = find_numbered(states.states, wanted);
    std::vector<std::uint8_t> bytes;
    if (found != nullptr) {
        // If the read fails, bytes stays empty and the holds_rules check below decides on it.
        if (auto kept = states.store.state_bytes(file.name, wanted)) bytes = std::move(*kept);
    }
    // The version is named as it was asked for: @-1 stays @-1.
    if (found == nullptr || !holds_rules(file, bytes))
        return failure{version_problem(problem_kind::version_missing, file.shown, number)};
    return version_rules{*found, file.model, rules_of_version(file.model, bytes)};
}

result<std::optional<version_rules>, problem> read_oldest_version(const history_subject& subject) {
    result<file_history, problem> read = read_file_history(subject);
    if (!read) return failure{read.error()};
    const versioned_file& file = read->file;
    const kept_states& states = read->states;
    // Takes the first state in list order that holds rules and passes over those that hold none. A
    // state that cannot be read ends the search with its problem, because skipping it could
    // present a later version as the oldest.
    for (const history_state& state : states.states) {
        auto bytes = states.store.state_bytes(file.name, state.number);
        if (!bytes) return failure{history_trouble_problem(bytes.error(), file)};
        if (holds_rules(file, *bytes))
            return std::optional<version_rules>(
                version_rules{state, file.model, rules_of_version(file.model, *bytes)});
    }
    // Success without a version, which a caller can tell apart from a history that could not be
    // read.
    return std::optional<version_rules>();
}

result<version_comparison, problem> compare_with_version(const history_subject& subject,
                                                         long number) {
    const result<version_rules, problem> read = read_version_rules(subject, number);
    if (!read) return failure{read.error()};
    // The argument order decides whose value leads in each difference; swapping the two would turn
    // them all round.
    return version_comparison{read->version, list_rules_differences(read->now, read->rules)};
}

}  // namespace zor
