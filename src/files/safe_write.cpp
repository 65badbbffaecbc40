#include "files/safe_write.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "base/ascii_case.h"
#include "base/printable_name.h"
#include "files/file_descriptor.h"
#include "files/file_error.h"
#include "files/file_lookup.h"
#include "files/file_messages.h"
#include "files/in_place_write.h"
#include "files/left_temp_files.h"
#include "files/path_parts.h"
#include "files/write_journal.h"
#include "files/write_route.h"
#include "platform/entry_facts.h"
#include "platform/folder_lock.h"
#include "platform/system_calls.h"
#include "rules/rules_region.h"

namespace zor {
namespace {

using byte_span = std::span<const std::uint8_t>;

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A size limit (ulimit -f) would otherwise kill the process in the middle
// of a write; ignored, it is a failed write like a full disk.
class file_size_signal_ignored {
public:
    file_size_signal_ignored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &saved_);
    }
    ~file_size_signal_ignored() { ::sigaction(SIGXFSZ, &saved_, nullptr); }
    file_size_signal_ignored(const file_size_signal_ignored&) = delete;
    file_size_signal_ignored& operator=(const file_size_signal_ignored&) = delete;

private:
    struct sigaction saved_ {};
};

// A new file beside the target, removed again unless it is kept.
class temp_file {
public:
    temp_file() = default;
    temp_file(const temp_file&) = delete;
    temp_file& operator=(const temp_file&) = delete;
    ~temp_file() {
        file_.close();
        if (!path_.empty()) ::unlink(path_.c_str());
    }

    int create_beside(const std::string& target) {
        std::string pattern = temp_name_pattern(target);
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        const int fd = ::mkstemp(name.data());
        if (fd < 0) return errno;
        file_ = file_descriptor(fd);
        path_ = name.data();
        return 0;
    }

    // Gives it the mode (and, where the process may, the owner) of `like`
    // or of a new file, writes bytes, flushes them to the disk and closes it.
    int fill(const struct stat* like, byte_span bytes, file_stamp& stamp) {
        const int fd = file_.get();
        if (like != nullptr) {
            // Only root may give a file away; anyone else keeps their own.
            if (::fchown(fd, like->st_uid, like->st_gid) != 0) errno = 0;
            if (::fchmod(fd, like->st_mode & 07777) != 0) return errno;
        } else if (::fchmod(fd, new_file_mode()) != 0) {
            return errno;
        }
        if (const int error = write_at(fd, 0, bytes)) return error;
        if (active_system_calls().fsync(fd) != 0) return errno;
        struct stat info {};
        if (::fstat(fd, &info) != 0) return errno;
        stamp = stamp_of(info);
        return file_.close();
    }

    const std::string& path() const { return path_; }
    void keep() { path_.clear(); }

private:
    std::string path_;
    file_descriptor file_;
};

// "" when the file may be changed, else why not. The mode bits decide,
// whoever runs zoredit: root may write anything, but a file whose owner
// took away its write bit is meant to stay as it is. For everyone else
// the system decides too (a file of another user's that we may not write
// must not be replaced by a rename either).
std::string refusal_to_write(const std::string& path, const struct stat& info,
                             const std::string& shown) {
    if ((info.st_mode & S_IWUSR) == 0) {
        const std::string name = printable_name(shown);
        return name + ": the file is read-only (chmod u+w " + name +
               " to allow it); nothing was written";
    }
    if (::geteuid() != 0 && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return file_error_text(shown, error_reason(errno));
    return "";
}

// How new bytes reach the file `real`: by a new file renamed over it,
// made here in `temp`, or in place. An existing file is written in place
// where a new one could not stand for it (write_route.h) or the folder
// takes no new file; `error` is why the new file could not be made.
write_route choose_route(const std::string& real, const struct stat* old, temp_file& temp,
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
prepared_replacement prepare_replacement(const std::string& real, const struct stat* old,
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
        struct stat now {};
        if (::stat(real.c_str(), &now) != 0 || stamp_of(now) != *expected) {
            result.stale = true;
            return result;
        }
    }
    if (active_system_calls().rename(prepared.temp->path().c_str(), real.c_str()) != 0) {
        result.error = errno;
        return result;
    }
    prepared.temp->keep();
    renamed = true;
    // The rename itself counts as a change of the file it moves.
    struct stat now {};
    if (::stat(real.c_str(), &now) == 0 && now.st_ino == static_cast<ino_t>(result.stamp.inode))
        result.stamp = stamp_of(now);
    return result;
}

// Puts new_bytes into the file `path` leads to, whole, as above.
write_step replace_contents(const std::string& path, const struct stat* old, byte_span old_bytes,
                            byte_span new_bytes) {
    const std::string real = real_target(path);
    prepared_replacement prepared = prepare_replacement(real, old, old_bytes, new_bytes);
    if (prepared.step.error != 0) return prepared.step;
    bool renamed = false;
    write_step result = finish_replacement(real, prepared, nullptr, renamed);
    if (renamed) sync_folder(folder_of(real));
    return result;
}

bool is_game_program_backup(const std::string& backup_name) {
    return equal_ignoring_case(backup_name, backup_name_of(std::string(game_program_name)));
}

// Copies content to the backup unless a regular file of that name is there
// already: the first backup keeps the oldest state. ZOR.EXE's backup counts
// in any mix of cases, every other one only as spelled. Anything else of
// the name stops the write. The copy is complete before it gets its name,
// and the name is taken only if it is still free. Returns "" or why the
// write stops.
std::string ensure_backup(const std::string& path, const std::string& shown,
                          const std::string& backup_name, const struct stat& like,
                          byte_span content, bool& made) {
    made = false;
    const std::string folder = folder_of(path);
    const std::string wanted = in_folder(folder, backup_name);
    const std::string backup =
        is_game_program_backup(backup_name) ? resolve_file_name(wanted) : wanted;
    const std::string stops = printable_name(shown) + ": " + printable_name(base_of(backup)) +
                              ", the name of its backup, ";
    struct stat there {};
    if (::lstat(backup.c_str(), &there) == 0) {
        if (!S_ISREG(there.st_mode))
            return stops + "is " + kind_of_entry(there) + "; nothing was written";
        if (there.st_dev == like.st_dev && there.st_ino == like.st_ino)
            return stops + "is another name of the file itself; nothing was written";
        // A backup stands for the oldest state only when zoredit could have
        // made it: one planted by a third user in a folder others may write
        // would later be copied back as if it were the game's.
        if (there.st_uid != ::geteuid() && there.st_uid != like.st_uid)
            return stops + "belongs to " + owner_name(there.st_uid) +
                   ", neither to you nor to the file's owner; nothing was written (move it "
                   "away to let zoredit make the backup)";
        return "";
    }
    const auto no_backup = [&](int error) {
        return file_error_text(shown, "no backup could be written to " +
                                          printable_name(backup_name) + " (" + error_reason(error) +
                                          "); nothing was written");
    };
    temp_file temp;
    file_stamp ignored;
    if (int error = temp.create_beside(backup)) return no_backup(error);
    if (int error = temp.fill(&like, content, ignored)) return no_backup(error);
    if (active_system_calls().link(temp.path().c_str(), backup.c_str()) == 0) {
        made = true;
    } else if (errno == EEXIST) {
        return ensure_backup(path, shown, backup_name, like, content, made);
    } else {
        // File systems without hard links (FAT on a stick, say).
        if (entry_exists(backup))
            return ensure_backup(path, shown, backup_name, like, content, made);
        if (active_system_calls().rename(temp.path().c_str(), backup.c_str()) != 0)
            return no_backup(errno);
        temp.keep();
        made = true;
    }
    sync_folder(folder);
    return "";
}

write_outcome failed(const std::string& shown, int error) {
    write_outcome outcome;
    outcome.message = file_error_text(shown, error_reason(error));
    return outcome;
}

write_outcome refused(std::string message) {
    write_outcome outcome;
    outcome.message = std::move(message);
    return outcome;
}

// "NAME changed on disk since zoredit read it; nothing was written. " and
// the advice.
std::string changed_on_disk_text(const std::string& shown, const std::string& advice) {
    return printable_name(shown) + " changed on disk since zoredit read it; nothing was written. " +
           advice;
}

write_outcome changed(const file_patch& patch) {
    write_outcome outcome;
    outcome.stale = true;
    outcome.message = changed_on_disk_text(patch.shown, patch.changed_advice);
    return outcome;
}

// A failure after the backup was made says so: the user may want it.
write_outcome with_backup_note(write_outcome outcome, const std::string& shown,
                               const std::string& backup) {
    outcome.backup_made = backup;
    if (!backup.empty()) outcome.message += ". " + backup_note(printable_name(shown), backup);
    return outcome;
}

// What the user learns of a write's last step. Only a patch is checked
// for a change on disk.
write_outcome outcome_of(const write_step& step, const std::string& shown,
                         const file_patch* patch) {
    if (!step.refusal.empty()) return refused(step.refusal);
    if (step.stale) return changed(*patch);
    if (!step.blocked_by.empty()) return refused(file_error_text(shown, step.blocked_by));
    if (step.journal_not_cleared) {
        write_outcome outcome = failed(shown, step.error);
        outcome.message = file_error_text(
            shown, std::string(journal_name) + " could not be made void after the write (" +
                       error_reason(step.error) + "), so the write was taken back");
        if (!step.undone)
            outcome.message +=
                "; the old bytes could not all be put back: start zoredit again "
                "in its folder to undo the write";
        return outcome;
    }
    if (step.error != 0) {
        write_outcome outcome = failed(shown, step.error);
        if (!step.undone) {
            outcome.message +=
                "; the old bytes could not all be put back: start zoredit again in its "
                "folder to undo the write";
        }
        return outcome;
    }
    write_outcome outcome;
    outcome.written = true;
    outcome.stamp = step.stamp;
    return outcome;
}

// A journal left in the file's folder that names the file: its torn
// bytes must go back (or be judged by the user) before anything is built
// on them.
std::string refusal_by_journal(const std::string& path) {
    const std::string real = real_target(path);
    return journal_refusal(folder_of(real), base_of(real), false);
}

// The lock of the folder the file is in, or why the write stops.
std::string lock_refusal(const folder_lock& lock, const std::string& shown) {
    return lock.state() == folder_lock_state::taken ? being_written_text(shown) : "";
}

}  // namespace

std::string backup_name_of(const std::string& path) {
    const std::string name = base_of(path);
    if (equal_ignoring_case(name, game_program_name)) return "ZOR.BAK";
    return name + ".BAK";
}

write_outcome replace_file(const std::string& path, const std::string& shown, byte_span bytes) {
    const std::string folder = folder_of(real_target(path));
    const folder_lock lock(folder);
    if (std::string why = lock_refusal(lock, shown); !why.empty()) return refused(why);
    if (lock.state() == folder_lock_state::held) remove_left_temp_files(folder);
    return replace_file_holding_lock(path, shown, bytes);
}

write_outcome replace_file_holding_lock(const std::string& path, const std::string& shown,
                                        byte_span bytes) {
    const file_size_signal_ignored size_limit_is_an_error;
    if (std::string why = refusal_by_journal(path); !why.empty())
        return refused(file_error_text(shown, why));
    opened_file old;
    const int error = open_existing(path, false, old);
    if (error != 0 && error != ENOENT) return failed(shown, error);
    if (error == 0) {
        if (std::string why = refusal_to_write(path, old.info, shown); !why.empty())
            return refused(why);
    }
    // Should the file have to be written in place, the old bytes are what
    // a failure puts back.
    std::vector<std::uint8_t> old_bytes;
    if (error == 0) {
        if (const int read_error = read_whole_file(old.file.get(), old_bytes))
            return failed(shown, read_error);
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
    struct stat info {};
    // The whole content now and as patched; kept only while a write in
    // place needs them.
    std::vector<std::uint8_t> content;
    std::vector<std::uint8_t> patched;
    std::vector<std::uint8_t> replaced;  // the bytes at the patch's span now
    std::string backup_made;
    prepared_replacement replacement;
};

std::optional<write_outcome> check_patch(const file_patch& patch, prepared_patch& prepared) {
    if (std::string why = refusal_by_journal(patch.path); !why.empty())
        return refused(file_error_text(patch.shown, why));
    opened_file file;
    if (const int error = open_existing(patch.path, false, file)) return failed(patch.shown, error);
    if (stamp_of(file.info) != patch.read_as) return changed(patch);
    prepared.info = file.info;
    std::vector<std::uint8_t>& content = prepared.content;
    if (const int error = read_whole_file(file.file.get(), content))
        return failed(patch.shown, error);
    const auto end = static_cast<std::size_t>(patch.offset) + patch.bytes.size();
    if (content.size() != static_cast<std::size_t>(file.info.st_size) || patch.offset < 0 ||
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
    if (std::string why = refusal_to_write(patch.path, file.info, patch.shown); !why.empty())
        return refused(why);
    if (!patch.backup_name.empty()) {
        if (is_game_program_backup(patch.backup_name) &&
            !equal_ignoring_case(base_of(patch.path), game_program_name)) {
            return refused(printable_name(patch.shown) + ": its backup would be " +
                           printable_name(patch.backup_name) +
                           ", the name kept for ZOR.EXE's backup (rename the file to change "
                           "it); nothing was written");
        }
        bool made = false;
        if (std::string why =
                ensure_backup(patch.path, patch.shown, patch.backup_name, file.info, content, made);
            !why.empty())
            return refused(why);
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
                                         patch.shown, prepared.backup_made);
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
                           const std::string& refusal, bool& renamed) {
    write_step step;
    if (refusal.empty()) {
        step = finish_replacement(real_target(patch.path), prepared.replacement, &patch.read_as,
                                  renamed);
    } else {
        step.refusal = refusal;
    }
    write_outcome outcome = outcome_of(step, patch.shown, &patch);
    if (!outcome.written)
        return with_backup_note(std::move(outcome), patch.shown, prepared.backup_made);
    outcome.backup_made = prepared.backup_made;
    return outcome;
}

}  // namespace

std::vector<write_outcome> patch_files(const patch_batch& batch) {
    const file_size_signal_ignored size_limit_is_an_error;
    const std::vector<file_patch>& patches = batch.patches;
    std::vector<write_outcome> outcomes(patches.size());
    if (patches.empty()) return outcomes;
    const std::string folder = folder_of(real_target(patches.front().path));
    const folder_lock lock(folder);
    std::vector<prepared_patch> prepared(patches.size());
    for (std::size_t i = 0; i < patches.size(); ++i) {
        const file_patch& patch = patches[i];
        if (std::string why = lock_refusal(lock, patch.shown); !why.empty())
            prepared[i].done = refused(why);
        else if (folder_of(real_target(patch.path)) != folder)
            prepared[i].done = refused(file_error_text(patch.shown,
                                                       "not in the folder of the "
                                                       "files written with it"));
    }
    if (lock.state() == folder_lock_state::held) remove_left_temp_files(folder);
    for (std::size_t i = 0; i < patches.size(); ++i)
        if (!prepared[i].done) prepare_patch(patches[i], prepared[i]);

    std::vector<std::optional<byte_span>> replaced(patches.size());
    for (std::size_t i = 0; i < patches.size(); ++i)
        if (!prepared[i].done) replaced[i] = prepared[i].replaced;
    std::vector<std::string> refusals(patches.size());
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
