/*
 * Hooks a batch of file writes so that the folder's history holds what each write replaces and
 * what it makes. keep_replaced_versions sets three callbacks on the batch: one keeps the states of
 * all going files before the writes, one takes a new state back after a failed write, and one
 * lists a move after a finished write. They share a vector with one slot for each patch, which the
 * first callback fills and the other two read. A slot left empty makes those two do nothing.
 */
#include "files/history_keeping.h"

#include <ctime>
#include <memory>

#include "files/history_states.h"
#include "files/path_parts.h"
#include "platform/file_facts.h"

namespace zor {
namespace {

using byte_span = std::span<const std::uint8_t>;

std::int64_t now_seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

// The kept state that holds `bytes`, keeping them first when none does.
history_result<history_state> state_holding(history_store& store, const std::string& file,
                                            byte_span bytes) {
    // The outer result tells whether the look-up worked, the optional inside it whether a state
    // holds these bytes. Content already kept is used again under its own number, so it is not
    // added twice.
    const auto found = store.find_state(file, bytes);
    if (!found) return failure{found.error()};
    if (*found) return **found;
    const auto states = store.list_states(file);
    if (!states) return failure{states.error()};
    const auto moves = store.list_moves(file);
    if (!moves) return failure{moves.error()};
    const bool first = states->empty();
    // The lists were read before this state is added, so it cannot be taken for its own origin. In
    // an empty history that origin is 0. No change count is given, since no write through here
    // made these bytes.
    return store.add_state(file, first ? first_found_label : changed_outside_label,
                           last_written_state(*states, *moves), std::nullopt, bytes, now_seconds());
}

}  // namespace

// Links are resolved before the path is split, so a file reached through a link shares the history
// of the file it leads to.
history_place history_place_of(const std::string& path) {
    const std::string real = real_target(path);
    return {folder_of(real), base_of(real)};
}

history_result<std::vector<states_kept>> keep_states(const std::string& folder,
                                                     std::span<const file_states> files,
                                                     const history_writer& writer,
                                                     std::uint32_t create_mode,
                                                     const change_counter& count_changes) {
    auto store = history_store::open(folder, history_store::access::write, create_mode);
    if (!store) return failure{store.error()};
    // From here a failure for one file returns before the commit, so the caller gets no state
    // numbers for a batch only partly kept.
    if (auto begun = store->begin(); !begun) return failure{begun.error()};
    std::vector<states_kept> kept_all;
    kept_all.reserve(files.size());
    for (const file_states& file : files) {
        // The replaced bytes come first because the new state is made from them and needs their
        // number.
        const auto from = state_holding(*store, file.name, file.replaced);
        if (!from) return failure{from.error()};
        states_kept kept;
        kept.from = from->number;
        // The target of a move is already kept, so `added` stays empty, and a failed write then
        // has nothing to take back.
        if (!writer.move) {
            std::optional<std::int64_t> changed;
            // Without a counter the count stays empty, which differs from a counted 0.
            if (count_changes)
                changed = static_cast<std::int64_t>(count_changes(file.replaced, file.written));
            const auto made = store->add_state(file.name, writer.label, from->number, changed,
                                               file.written, now_seconds());
            if (!made) return failure{made.error()};
            kept.added = made->number;
            if (auto trimmed = store->trim(file.name); !trimmed) return failure{trimmed.error()};
        }
        // Results go in the order of `files`, and callers match them by index.
        kept_all.push_back(kept);
    }
    if (auto committed = store->commit(); !committed) return failure{committed.error()};
    return kept_all;
}

history_result<states_kept> keep_states(const history_place& place, byte_span replaced,
                                        byte_span written, const history_writer& writer,
                                        std::uint32_t create_mode,
                                        const change_counter& count_changes) {
    const file_states file{place.name, replaced, written};
    auto kept = keep_states(place.folder, std::span(&file, 1), writer, create_mode, count_changes);
    if (!kept) return failure{kept.error()};
    // A success holds one entry for each file given, so front() exists.
    return kept->front();
}

namespace {

// Runs `change` on the folder's history in a transaction of its own, for
// the steps after the file's write: a failure there loses only a line of
// HISTORY, never a state.
template <typename Change>
void change_history(const history_place& place, Change change) {
    auto store = history_store::open(place.folder, history_store::access::write);
    if (!store || !store->begin()) return;
    // A change that returns false is left uncommitted. The commit's own result is dropped because
    // the file's write is already settled and nobody is left to be told.
    if (change(*store)) (void)store->commit();
}

// The mode bits a new history gets: those of the file it keeps, never wider.
std::uint32_t history_mode_for(const std::string& path) {
    file_facts facts;
    // When the file's facts cannot be read, only the owner may read and write the new history.
    return facts_of_path(path, facts) == 0 ? read_write_mode_of(facts) : 0600;
}

}  // namespace

void keep_replaced_versions(patch_batch& batch, const history_writer& writer,
                            change_counter count_changes) {
    if (batch.patches.empty()) return;
    // Resolved once, before any write, so that all three callbacks use the same folder and name.
    // The index matches that of the patches.
    std::vector<history_place> places;
    for (const file_patch& patch : batch.patches) places.push_back(history_place_of(patch.path));
    // What each write kept: a write that fails takes its new state back,
    // a move that is done is listed.
    const auto kept =
        std::make_shared<std::vector<std::optional<states_kept>>>(batch.patches.size());
    for (std::size_t i = 0; i < batch.patches.size(); ++i) {
        // The place is copied and the vector shared, because the callbacks run after this function
        // has returned. The slot is read only when the callback runs, as it is still empty now.
        batch.patches[i].after_failed_write = [place = places[i], kept, i] {
            const std::optional<states_kept>& mine = (*kept)[i];
            if (!mine || !mine->added) return;
            change_history(place, [&](history_store& store) {
                return store.remove_state(place.name, *mine->added).ok();
            });
        };
        batch.patches[i].after_write = [place = places[i], kept, i, move = writer.move] {
            const std::optional<states_kept>& mine = (*kept)[i];
            if (!move || !mine) return;
            change_history(place, [&](history_store& store) {
                return store.add_move(place.name, move->kind, mine->from, move->to, now_seconds())
                    .ok();
            });
        };
    }
    // The patches are copied as they stand, so bytes given to the batch later would not reach the
    // history.
    batch.before_writes =
        [places, kept, writer, count_changes = std::move(count_changes),
         patches = batch.patches](const std::vector<std::optional<byte_span>>& replaced) {
            std::vector<std::optional<problem>> refusals(replaced.size());
            std::vector<file_states> files;
            std::vector<std::size_t> going;
            for (std::size_t i = 0; i < replaced.size(); ++i) {
                // A file without replaced bytes is neither kept nor refused, and its slots stay
                // empty.
                if (!replaced[i]) continue;
                files.push_back({places[i].name, *replaced[i], patches[i].bytes});
                going.push_back(i);
            }
            if (files.empty()) return refusals;
            // The first going file names the folder and the mode for all, so a batch must hold
            // files of one folder.
            auto states = keep_states(places[going.front()].folder, files, writer,
                                      history_mode_for(patches[going.front()].path), count_changes);
            if (states) {
                // Results are packed, slots are not: when files 0 and 2 of three go, states[1]
                // lands in slot 2 and slot 1 stays empty.
                for (std::size_t k = 0; k < going.size(); ++k) (*kept)[going[k]] = (*states)[k];
                return refusals;
            }
            // The history is named beside the file, as the file is named.
            const file_patch& first = patches[going.front()];
            problem told = unusable_history_problem(states.error(), first.path);
            told.kind = problem_kind::versions_not_kept;
            told.file = first.shown;
            told.files = going.size();
            // Going on leaves the shared slots empty, so no later callback touches the history for
            // these files.
            if (!writer.go_on_without || writer.go_on_without(told)) return refusals;
            for (std::size_t i : going)
                refusals[i] = file_problem(problem_kind::not_written_unhistoried, patches[i].shown);
            return refusals;
        };
}

write_outcome write_keeping_versions(const file_patch& patch, const history_writer& writer,
                                     change_counter count_changes) {
    patch_batch batch;
    batch.patches.push_back(patch);
    // The patch must be in the batch by now, since an empty batch gets no callbacks.
    keep_replaced_versions(batch, writer, std::move(count_changes));
    return patch_files(batch).front();
}

}  // namespace zor
