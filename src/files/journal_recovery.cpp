#include "files/journal_recovery.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "files/file_descriptor.h"
#include "files/path_parts.h"
#include "files/write_journal.h"
#include "platform/entry_facts.h"
#include "platform/file_names.h"
#include "platform/folder_lock.h"
#include "platform/system_calls.h"

namespace zor {
namespace {

using byte_span = std::span<const std::uint8_t>;

// The target, opened for writing only if it is still the regular file the
// journal was written for: no link followed, nothing but the recorded
// file. Nothing (and `gone`) when the name holds another file or none;
// else nothing and `error` (0: it is read-only) when it cannot be written.
std::optional<opened_file> open_target(const std::string& folder, const journal_entry& entry,
                                       bool& gone, int& error) {
    gone = false;
    const std::string path = in_folder(folder, entry.target);
    const auto is_recorded = [&](const file_facts& info) {
        return info.kind == entry_kind::file && info.identity == entry.identity;
    };
    file_facts there;
    if (facts_of_entry(path, there) != 0 || !is_recorded(there)) {
        gone = true;
        return std::nullopt;
    }
    if (!may_write_by_mode(there)) {
        error = 0;
        return std::nullopt;
    }
    opened_file file;
    if (const int failed = open_entry(path, open_for::reading_and_writing, file)) {
        gone = failed == ENOENT || failed == ELOOP;
        error = failed;
        return std::nullopt;
    }
    if (!is_recorded(file.info)) {
        gone = true;
        return std::nullopt;
    }
    return file;
}

// Where the file's span holds a byte that is neither the old one nor the
// new one at its place, or a length no step of the write gives (the
// report's change and its facts); false when it is a write cut off
// part-way.
bool changed_since(file_handle fd, const file_facts& info, const journal_entry& entry,
                   recovery_report& report) {
    const std::int64_t size = info.size;
    if (size < std::min(entry.old_size, entry.new_size) ||
        size > std::max(entry.old_size, entry.new_size)) {
        report.change = file_change::length;
        report.size = size;
        report.old_size = entry.old_size;
        report.new_size = entry.new_size;
        return true;
    }
    const std::size_t span = std::max(entry.old_bytes.size(), entry.new_bytes.size());
    const auto present = static_cast<std::size_t>(
        std::clamp<std::int64_t>(size - entry.offset, 0, static_cast<std::int64_t>(span)));
    std::vector<std::uint8_t> now(present);
    const result<std::size_t, int> got = read_at(fd, entry.offset, now);
    if (!got || *got != present) {
        report.change = file_change::unreadable;
        report.error_number = got ? 0 : got.error();
        return true;
    }
    for (std::size_t i = 0; i < present; ++i) {
        const bool old_byte = i < entry.old_bytes.size() && now[i] == entry.old_bytes[i];
        const bool new_byte = i < entry.new_bytes.size() && now[i] == entry.new_bytes[i];
        if (!old_byte && !new_byte) {
            report.change = file_change::byte;
            report.offset = entry.offset + static_cast<std::int64_t>(i);
            return true;
        }
    }
    return false;
}

// Puts the old bytes back and the old length; 0 or the system's error.
int put_back(file_handle fd, const file_facts& info, const journal_entry& entry) {
    if (const int error = write_at(fd, entry.offset, entry.old_bytes)) return error;
    if (info.size != entry.old_size) {
        if (const int error = set_file_size(fd, entry.old_size)) return error;
    }
    return active_system_calls().flush_to_disk(fd);
}

recovery_report found_as(recovery_finding finding, int error_number = 0) {
    recovery_report report;
    report.finding = finding;
    report.journal = journal_name;
    report.error_number = error_number;
    return report;
}

std::vector<recovery_report> recover_own_journal(const std::string& folder,
                                                 const journal_found& found) {
    if (!found.entry) {
        // Cut short while it was being written, or made void: the file was
        // not touched or is written whole.
        if (remove_file(in_folder(folder, journal_name)) == 0) sync_folder(folder);
        return {};
    }
    const journal_entry& entry = *found.entry;
    if (!is_plausible_journal(entry)) return {found_as(recovery_finding::not_plausible)};
    const auto reported = [&entry](recovery_finding finding, int error_number = 0) {
        recovery_report report = found_as(finding, error_number);
        report.target = entry.target;
        return std::vector<recovery_report>{report};
    };
    bool gone = false;
    int error = 0;
    std::optional<opened_file> file = open_target(folder, entry, gone, error);
    if (gone) return reported(recovery_finding::target_gone, clear_journal(folder));
    if (!file) return reported(recovery_finding::not_undone, error);
    std::vector<recovery_report> changed = reported(recovery_finding::changed_since);
    if (changed_since(file->file.get(), file->info, entry, changed.front())) return changed;
    if (const int failed = put_back(file->file.get(), file->info, entry))
        return reported(recovery_finding::not_undone, failed);
    return reported(recovery_finding::undone, clear_journal(folder));
}

}  // namespace

std::vector<recovery_report> recover_interrupted_writes(const std::string& folder) {
    journal_found found = find_journal(folder);
    if (!found.exists) return {};
    if (!found.seen) return {found_as(recovery_finding::journal_unreadable, found.error)};
    if (found.info.kind != entry_kind::file || found.error == not_regular_file) {
        recovery_report report = found_as(recovery_finding::not_a_journal);
        report.entry = found.info.kind;
        return {report};
    }
    if (!is_mine(found.info)) {
        recovery_report report = found_as(recovery_finding::another_users);
        report.owner = found.info.owner.id;
        if (found.entry && is_plausible_journal(*found.entry)) report.target = found.entry->target;
        return {report};
    }
    if (found.error != 0) return {found_as(recovery_finding::journal_unreadable, found.error)};
    const folder_lock lock(folder);
    if (lock.state() == folder_lock_state::taken) return {};
    // Read again under the lock: its writer may have finished meanwhile.
    found = find_journal(folder);
    if (!found.exists || found.info.kind != entry_kind::file || !is_mine(found.info)) return {};
    if (found.error != 0) return {found_as(recovery_finding::journal_unreadable, found.error)};
    return recover_own_journal(folder, found);
}

}  // namespace zor
