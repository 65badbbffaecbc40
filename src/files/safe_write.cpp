#include "files/safe_write.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

#include "files/file_descriptor.h"
#include "files/file_lookup.h"
#include "files/in_place_write.h"
#include "files/left_temp_files.h"
#include "files/path_parts.h"
#include "files/write_journal.h"
#include "files/write_route.h"
#include "platform/entry_facts.h"
#include "platform/file_names.h"
#include "platform/folder_lock.h"
#include "platform/process_signals.h"
#include "platform/system_calls.h"

namespace zor {
namespace {

using byte_span = std::span<const std::uint8_t>;

// A new file beside the target, removed again unless it is kept.
class temp_file {
public:
    temp_file() = default;
    temp_file(const temp_file&) = delete;
    temp_file& operator=(const temp_file&) = delete;
    ~temp_file() {
        file_.close();
        if (!path_.empty()) (void)remove_file(path_);
    }

    int create_beside(const std::string& target) {
        result<unique_file, int> made = create_temp_file_beside(target);
        if (!made) return made.error();
        file_ = std::move(made->file);
        path_ = std::move(made->path);
        return 0;
    }

    // Gives it the mode (and, where the process may, the owner) of `like`
    // or of a new file, writes bytes, flushes them to the disk and closes it.
    int fill(const file_facts* like, byte_span bytes, file_stamp& stamp) {
        const file_handle fd = file_.get();
        if (like != nullptr) {
            if (const int error = hand_on_access(fd, *like)) return error;
        } else if (const int error = give_usual_access(fd)) {
            return error;
        }
        if (const int error = write_at(fd, 0, bytes)) return error;
        if (const int error = active_system_calls().flush_to_disk(fd)) return error;
        file_facts info;
        if (const int error = facts_of_open_file(fd, info)) return error;
        stamp = stamp_of(info);
        return file_.close();
    }

    const std::string& path() const { return path_; }
    void keep() { path_.clear(); }

private:
    std::string path_;
    file_descriptor file_;
};

// How new bytes reach the file `real`: by a new file renamed over it,
// made here in `temp`, or in place. An existing file is written in place
// where a new one could not stand for it (write_route.h) or the folder
// takes no new file; `error` is why the new file could not be made.
write_route choose_route(const std::string& real, const file_facts* old, temp_file& temp,
                         int& error) {
    error = 0;
    if (old != nullptr && choose_write_route(route_facts_of(*old)) == write_route::in_place)
        return write_route::in_place;
    error = temp.create_beside(real);
    if (error != 0 && old != nullptr && folder_takes_no_new_file(error)) {
        error = 0;
        return write_route::in_place;
    }
    return write_route::rename;
}

// A new content made ready up to its last step: in a synced new file
// beside the target, or, for a file that is written in place, the two
// contents it goes between (they live as long as the caller's bytes).
struct prepared_replacement {
    write_route route = write_route::rename;
    std::unique_ptr<temp_file> temp = std::make_unique<temp_file>();
    byte_span old_bytes;
    byte_span new_bytes;
    write_step step;  // error: the replacement cannot go on; stamp: the new file's
};

// `real` is the file (links followed); `old`, as it is now (nullptr: there
// is none yet).
prepared_replacement prepare_replacement(const std::string& real, const file_facts* old,
                                         byte_span old_bytes, byte_span new_bytes) {
    prepared_replacement prepared;
    prepared.old_bytes = old_bytes;
    prepared.new_bytes = new_bytes;
    prepared.route = choose_route(real, old, *prepared.temp, prepared.step.error);
    if (prepared.route == write_route::rename && prepared.step.error == 0)
        prepared.step.error = prepared.temp->fill(old, new_bytes, prepared.step.stamp);
    return prepared;
}

// The last step: the new file takes the old one's place, as long as the
// old one is still what `expected` describes (when given), or the bytes go
// in place. `renamed` is set once a rename happened: the folder then needs
// a sync, which the caller makes once for all its files.
write_step finish_replacement(const std::string& real, prepared_replacement& prepared,
                              const file_stamp* expected, bool& renamed) {
    if (prepared.route == write_route::in_place)
        return write_in_place(real, prepared.old_bytes, prepared.new_bytes, expected);
    write_step result = prepared.step;
    if (expected != nullptr) {
        file_facts now;
        if (facts_of_path(real, now) != 0 || stamp_of(now) != *expected) {
            result.stale = true;
            return result;
        }
    }
    if (const int error = active_system_calls().move_over(prepared.temp->path(), real)) {
        result.error = error;
        return result;
    }
    prepared.temp->keep();
    renamed = true;
    // The rename itself counts as a change of the file it moves.
    file_facts now;
    if (facts_of_path(real, now) == 0 && now.identity == result.stamp.identity)
        result.stamp = stamp_of(now);
    return result;
}

// Puts new_bytes into the file `path` leads to, whole, as above.
write_step replace_contents(const std::string& path, const file_facts* old, byte_span old_bytes,
                            byte_span new_bytes) {
    const std::string real = real_target(path);
    prepared_replacement prepared = prepare_replacement(real, old, old_bytes, new_bytes);
    if (prepared.step.error != 0) return prepared.step;
    bool renamed = false;
    write_step result = finish_replacement(real, prepared, nullptr, renamed);
    if (renamed) sync_folder(folder_of(real));
    return result;
}

// Copies content to the backup unless a regular file of that name is there
// already: the first backup keeps the oldest state. Anything else of the
// name stops the write (write_policy.h). The copy is complete before it
// gets its name, and the name is taken only if it is still free.
std::optional<problem> ensure_backup(const std::string& path, const file_name& shown,
                                     const std::string& backup_name, const file_facts& like,
                                     byte_span content, bool& made) {
    made = false;
    const std::string folder = folder_of(path);
    const std::string backup = backup_path_of(folder, backup_name);
    file_facts there;
    if (facts_of_entry(backup, there) == 0)
        return refusal_of_existing_backup(shown, backup, there, like);
    const auto no_backup = [&](int error) {
        problem p = system_problem(shown, error);
        p.kind = problem_kind::backup_not_written;
        p.backup = backup_name;
        return p;
    };
    temp_file temp;
    file_stamp ignored;
    if (int error = temp.create_beside(backup)) return no_backup(error);
    if (int error = temp.fill(&like, content, ignored)) return no_backup(error);
    if (const int link_error = active_system_calls().link_new_name(temp.path(), backup);
        link_error == 0) {
        made = true;
    } else if (link_error == EEXIST) {
        return ensure_backup(path, shown, backup_name, like, content, made);
    } else {
        // File systems without hard links (FAT on a stick, say).
        if (entry_exists(backup))
            return ensure_backup(path, shown, backup_name, like, content, made);
        if (const int error = active_system_calls().move_over(temp.path(), backup))
            return no_backup(error);
        temp.keep();
        made = true;
    }
    sync_folder(folder);
    return std::nullopt;
}

write_outcome failed(problem p) {
    write_outcome outcome;
    outcome.failure = std::move(p);
    return outcome;
}

write_outcome changed(const file_patch& patch) {
    problem p = file_problem(problem_kind::changed_on_disk, patch.shown);
    p.advice = patch.changed_advice;
    return failed(std::move(p));
}

// A failure after the backup was made says so: the user may want it.
write_outcome with_backup_note(write_outcome outcome, const std::string& backup) {
    outcome.backup_made = backup;
    if (!backup.empty()) {
        outcome.failure.written = written_state::backup_made;
        outcome.failure.backup = backup;
    }
    return outcome;
}

// A problem found without the file's name (a journal's, the caller's
// refusal) as the file's own.
problem of_file(problem p, const file_name& shown) {
    p.file = shown;
    return p;
}

// What the user learns of a write's last step. Only a patch is checked
// for a change on disk.
write_outcome outcome_of(const write_step& step, const file_name& shown, const file_patch* patch) {
    if (step.refusal) return failed(of_file(*step.refusal, shown));
    if (step.stale) return changed(*patch);
    if (step.blocked_by) return failed(of_file(*step.blocked_by, shown));
    if (step.error != 0 || step.journal_not_cleared) {
        problem p = system_problem(shown, step.error);
        if (step.journal_not_cleared) p.kind = problem_kind::journal_not_cleared;
        p.left_torn = !step.undone;
        return failed(std::move(p));
    }
    write_outcome outcome;
    outcome.written = true;
    outcome.stamp = step.stamp;
    return outcome;
}

// A journal left in the file's folder that names the file: its torn
// bytes must go back (or be judged by the user) before anything is built
// on them.
std::optional<problem> refusal_by_journal(const std::string& path, const file_name& shown) {
    const std::string real = real_target(path);
    std::optional<problem> refusal = journal_refusal(folder_of(real), base_of(real), false);
    if (refusal) refusal->file = shown;
    return refusal;
}

// The lock of the folder the file is in, or why the write stops.
std::optional<problem> lock_refusal(const folder_lock& lock, const file_name& shown) {
    if (lock.state() != folder_lock_state::taken) return std::nullopt;
    return file_problem(problem_kind::folder_locked, shown);
}

}  // namespace

write_outcome replace_file(const std::string& path, const file_name& shown, byte_span bytes) {
    const std::string folder = folder_of(real_target(path));
    const folder_lock lock(folder);
    if (std::optional<problem> why = lock_refusal(lock, shown)) return failed(std::move(*why));
    if (lock.state() == folder_lock_state::held) remove_left_temp_files(folder);
    return replace_file_holding_lock(path, shown, bytes);
}

write_outcome replace_file_holding_lock(const std::string& path, const file_name& shown,
                                        byte_span bytes) {
    const file_size_limit_as_failure size_limit_is_an_error;
    if (std::optional<problem> why = refusal_by_journal(path, shown))
        return failed(std::move(*why));
    opened_file old;
    const int error = open_existing(path, false, old);
    if (error != 0 && error != ENOENT) return failed(system_problem(shown, error));
    if (error == 0) {
        if (std::optional<problem> why = refusal_to_write(path, old.info, shown))
            return failed(std::move(*why));
    }
    // Should the file have to be written in place, the old bytes are what
    // a failure puts back.
    std::vector<std::uint8_t> old_bytes;
    if (error == 0) {
        if (const int read_error = read_whole_file(old.file.get(), old_bytes))
            return failed(system_problem(shown, read_error));
    }
    return outcome_of(replace_contents(path, error == 0 ? &old.info : nullptr, old_bytes, bytes),
                      shown, nullptr);
}

namespace {

// A patch made ready up to its last step, holding the folder's lock: the
// file checked, its backup made and its new content prepared; or the
// outcome it already has (stopped, or holding its bytes already).
struct prepared_patch {
    std::optional<write_outcome> done;
    file_facts info;
    // The whole content now and as patched; kept only while a write in
    // place needs them.
    std::vector<std::uint8_t> content;
    std::vector<std::uint8_t> patched;
    std::vector<std::uint8_t> replaced;  // the bytes at the patch's span now
    std::string backup_made;
    prepared_replacement replacement;
};

std::optional<write_outcome> check_patch(const file_patch& patch, prepared_patch& prepared) {
    if (std::optional<problem> why = refusal_by_journal(patch.path, patch.shown))
        return failed(std::move(*why));
    opened_file file;
    if (const int error = open_existing(patch.path, false, file))
        return failed(system_problem(patch.shown, error));
    if (stamp_of(file.info) != patch.read_as) return changed(patch);
    prepared.info = file.info;
    std::vector<std::uint8_t>& content = prepared.content;
    if (const int error = read_whole_file(file.file.get(), content))
        return failed(system_problem(patch.shown, error));
    const auto end = static_cast<std::size_t>(patch.offset) + patch.bytes.size();
    if (content.size() != static_cast<std::size_t>(file.info.size) || patch.offset < 0 ||
        end > content.size() || (patch.still_fits && !patch.still_fits(content)))
        return changed(patch);

    const auto at = content.begin() + patch.offset;
    if (std::equal(patch.bytes.begin(), patch.bytes.end(), at)) {
        write_outcome already;
        already.written = true;
        already.already_held = true;
        already.stamp = patch.read_as;
        return already;
    }
    if (std::optional<problem> why = refusal_to_write(patch.path, file.info, patch.shown))
        return failed(std::move(*why));
    if (!patch.backup_name.empty()) {
        if (std::optional<problem> why =
                refusal_of_backup_name(patch.path, patch.shown, patch.backup_name))
            return failed(std::move(*why));
        bool made = false;
        if (std::optional<problem> why =
                ensure_backup(patch.path, patch.shown, patch.backup_name, file.info, content, made))
            return failed(std::move(*why));
        if (made) prepared.backup_made = patch.backup_name;
    }
    prepared.replaced.assign(at, at + static_cast<std::ptrdiff_t>(patch.bytes.size()));
    prepared.patched = content;
    std::copy(patch.bytes.begin(), patch.bytes.end(), prepared.patched.begin() + patch.offset);
    return std::nullopt;
}

void prepare_patch(const file_patch& patch, prepared_patch& prepared) {
    prepared.done = check_patch(patch, prepared);
    if (prepared.done) return;
    prepared.replacement = prepare_replacement(real_target(patch.path), &prepared.info,
                                               prepared.content, prepared.patched);
    if (prepared.replacement.step.error != 0) {
        prepared.done = with_backup_note(outcome_of(prepared.replacement.step, patch.shown, &patch),
                                         prepared.backup_made);
    } else if (prepared.replacement.route == write_route::rename) {
        // The new content is in its own file now: a batch of many saved
        // games holds only the bytes each one replaces.
        prepared.content = {};
        prepared.patched = {};
        prepared.replacement.old_bytes = {};
        prepared.replacement.new_bytes = {};
    }
}

write_outcome finish_patch(const file_patch& patch, prepared_patch& prepared,
                           const std::optional<problem>& refusal, bool& renamed) {
    write_step step;
    if (!refusal) {
        step = finish_replacement(real_target(patch.path), prepared.replacement, &patch.read_as,
                                  renamed);
    } else {
        step.refusal = refusal;
    }
    write_outcome outcome = outcome_of(step, patch.shown, &patch);
    if (!outcome.written) return with_backup_note(std::move(outcome), prepared.backup_made);
    outcome.backup_made = prepared.backup_made;
    return outcome;
}

}  // namespace

std::vector<write_outcome> patch_files(const patch_batch& batch) {
    const file_size_limit_as_failure size_limit_is_an_error;
    const std::vector<file_patch>& patches = batch.patches;
    std::vector<write_outcome> outcomes(patches.size());
    if (patches.empty()) return outcomes;
    const std::string folder = folder_of(real_target(patches.front().path));
    const folder_lock lock(folder);
    std::vector<prepared_patch> prepared(patches.size());
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const file_patch& patch = patches[i];
        if (std::optional<problem> why = lock_refusal(lock, patch.shown))
            prepared[i].done = failed(std::move(*why));
        else if (folder_of(real_target(patch.path)) != folder)
            prepared[i].done = failed(file_problem(problem_kind::not_in_batch_folder, patch.shown));
    }
    if (lock.state() == folder_lock_state::held) remove_left_temp_files(folder);
    for (std::size_t i = 0; i < patches.size(); ++i)
        if (!prepared[i].done) prepare_patch(patches[i], prepared[i]);

    std::vector<std::optional<byte_span>> replaced(patches.size());
    for (std::size_t i = 0; i < patches.size(); ++i)
        if (!prepared[i].done) replaced[i] = prepared[i].replaced;
    std::vector<std::optional<problem>> refusals(patches.size());
    if (batch.before_writes) {
        refusals = batch.before_writes(replaced);
        refusals.resize(patches.size());
    } else {
        for (std::size_t i = 0; i < patches.size(); ++i)
            if (replaced[i] && patches[i].before_write)
                refusals[i] = patches[i].before_write(*replaced[i]);
    }

    bool renamed = false;
    for (std::size_t i = 0; i < patches.size(); ++i) {
        outcomes[i] = prepared[i].done
                          ? *prepared[i].done
                          : finish_patch(patches[i], prepared[i], refusals[i], renamed);
        if (batch.after_each) batch.after_each(i, outcomes[i]);
    }
    if (renamed) sync_folder(folder);
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const file_patch& patch = patches[i];
        if (!outcomes[i].written && patch.after_failed_write) patch.after_failed_write();
        if (outcomes[i].written && !outcomes[i].already_held && patch.after_write)
            patch.after_write();
    }
    return outcomes;
}

write_outcome patch_file(const file_patch& patch) {
    patch_batch batch;
    batch.patches.push_back(patch);
    return patch_files(batch).front();
}

}  // namespace zor
