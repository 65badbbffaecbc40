#include "files/history_keeping.h"

#include <sys/stat.h>

#include <ctime>
#include <memory>

#include "base/printable_name.h"
#include "files/history_states.h"
#include "files/path_parts.h"

namespace zor {
namespace {

using byte_span = std::span<const std::uint8_t>;

std::int64_t now_seconds() { return static_cast<std::int64_t>(std::time(nullptr)); }

// The kept state that holds `bytes`, keeping them first when none does.
history_result<history_state> state_holding(history_store& store, const std::string& file,
                                            byte_span bytes) {
    const auto found = store.find_state(file, bytes);
    if (!found) return failure{found.error()};
    if (*found) return **found;
    const auto states = store.list_states(file);
    if (!states) return failure{states.error()};
    const auto moves = store.list_moves(file);
    if (!moves) return failure{moves.error()};
    const bool first = states->empty();
    return store.add_state(file, first ? first_found_label : changed_outside_label,
                           last_written_state(*states, *moves), std::nullopt, bytes, now_seconds());
}

}  // namespace

std::string history_not_kept_text(const std::string& why, const std::string& shown) {
    return why + "; the version of " + printable_name(shown) + " this write replaces is not kept";
}

history_place history_place_of(const std::string& path) {
    const std::string real = real_target(path);
    return {folder_of(real), base_of(real)};
}

history_result<states_kept> keep_states(const history_place& place, byte_span replaced,
                                        byte_span written, const history_writer& writer,
                                        mode_t create_mode, const change_counter& count_changes) {
    auto store = history_store::open(place.folder, history_store::access::write, create_mode);
    if (!store) return failure{store.error()};
    if (auto begun = store->begin(); !begun) return failure{begun.error()};
    const auto from = state_holding(*store, place.name, replaced);
    if (!from) return failure{from.error()};
    states_kept kept;
    kept.from = from->number;
    if (!writer.move) {
        std::optional<std::int64_t> changed;
        if (count_changes) changed = static_cast<std::int64_t>(count_changes(replaced, written));
        const auto made = store->add_state(place.name, writer.label, from->number, changed, written,
                                           now_seconds());
        if (!made) return failure{made.error()};
        kept.added = made->number;
        if (auto trimmed = store->trim(place.name); !trimmed) return failure{trimmed.error()};
    }
    if (auto committed = store->commit(); !committed) return failure{committed.error()};
    return kept;
}

namespace {

// Runs `change` on the folder's history in a transaction of its own, for
// the steps after the file's write: a failure there loses only a line of
// HISTORY, never a state.
template <typename Change>
void change_history(const history_place& place, Change change) {
    auto store = history_store::open(place.folder, history_store::access::write);
    if (!store || !store->begin()) return;
    if (change(*store)) (void)store->commit();
}

}  // namespace

void keep_replaced_version(file_patch& patch, const history_writer& writer,
                           change_counter count_changes) {
    const history_place place = history_place_of(patch.path);
    // Shared by the hooks: what the first kept, the others finish or take back.
    const auto kept = std::make_shared<std::optional<states_kept>>();
    patch.after_failed_write = [place, kept] {
        if (!*kept || !(*kept)->added) return;
        change_history(place, [&](history_store& store) {
            return store.remove_state(place.name, *(*kept)->added).ok();
        });
    };
    patch.after_write = [place, kept, move = writer.move] {
        if (!move || !*kept) return;
        change_history(place, [&](history_store& store) {
            return store.add_move(place.name, move->kind, (*kept)->from, move->to, now_seconds())
                .ok();
        });
    };
    patch.before_write = [place, kept, shown = patch.shown, path = patch.path, writer,
                          count_changes = std::move(count_changes),
                          written = patch.bytes](byte_span replaced) -> std::string {
        struct stat info {};
        const mode_t mode = ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0666) : 0600;
        auto states = keep_states(place, replaced, written, writer, mode, count_changes);
        if (states) {
            *kept = *states;
            return "";
        }
        const std::string why = history_problem_text(states.error());
        if (!writer.go_on_without || writer.go_on_without(history_not_kept_text(why, shown)))
            return "";
        return printable_name(shown) + ": nothing was written";
    };
}

}  // namespace zor
