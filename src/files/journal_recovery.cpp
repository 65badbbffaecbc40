#include "files/journal_recovery.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "base/printable_name.h"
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
// file. Nothing (and `gone`) when the name holds another file
// or none.
std::optional<opened_file> open_target(const std::string& folder, const journal_entry& entry,
                                       bool& gone, std::string& failure) {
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
        failure = "the file is read-only";
        return std::nullopt;
    }
    opened_file file;
    if (const int error = open_entry(path, open_for::reading_and_writing, file)) {
        gone = error == ENOENT || error == ELOOP;
        if (!gone) failure = error_reason(error);
        return std::nullopt;
    }
    if (!is_recorded(file.info)) {
        gone = true;
        return std::nullopt;
    }
    return file;
}

// Where the file's span holds a byte that is neither the old one nor the
// new one at its place, or a length no step of the write gives; nothing
// when it is a write cut off part-way.
std::optional<std::string> change_since(file_handle fd, const file_facts& info,
                                        const journal_entry& entry) {
    const std::int64_t size = info.size;
    if (size < std::min(entry.old_size, entry.new_size) ||
        size > std::max(entry.old_size, entry.new_size))
        return "it is " + std::to_string(size) + " bytes long, where the write left " +
               std::to_string(entry.old_size) + " or " + std::to_string(entry.new_size);
    const std::size_t span = std::max(entry.old_bytes.size(), entry.new_bytes.size());
    const auto present = static_cast<std::size_t>(
        std::clamp<std::int64_t>(size - entry.offset, 0, static_cast<std::int64_t>(span)));
    std::vector<std::uint8_t> now(present);
    const result<std::size_t, int> got = read_at(fd, entry.offset, now);
    if (!got || *got != present)
        return std::string("it could not be read back (") + error_reason(got ? 0 : got.error()) +
               ")";
    for (std::size_t i = 0; i < present; ++i) {
        const bool old_byte = i < entry.old_bytes.size() && now[i] == entry.old_bytes[i];
        const bool new_byte = i < entry.new_bytes.size() && now[i] == entry.new_bytes[i];
        if (!old_byte && !new_byte)
            return "byte " + std::to_string(entry.offset + static_cast<std::int64_t>(i)) +
                   " holds neither what the write replaced nor what it wrote";
    }
    return std::nullopt;
}

// Puts the old bytes back and the old length; "" or why it could not.
std::string put_back(file_handle fd, const file_facts& info, const journal_entry& entry) {
    if (const int error = write_at(fd, entry.offset, entry.old_bytes)) return error_reason(error);
    if (info.size != entry.old_size) {
        if (const int error = set_file_size(fd, entry.old_size)) return error_reason(error);
    }
    if (const int error = active_system_calls().flush_to_disk(fd)) return error_reason(error);
    return "";
}

// `journal` is the journal's name in messages.
std::vector<std::string> recover_own_journal(const std::string& folder, const journal_found& found,
                                             const std::string& journal, const file_namer& namer) {
    if (!found.entry) {
        // Cut short while it was being written, or made void: the file was
        // not touched or is written whole.
        if (remove_file(in_folder(folder, journal_name)) == 0) sync_folder(folder);
        return {};
    }
    const journal_entry& entry = *found.entry;
    if (!is_plausible_journal(entry)) {
        return {journal + " describes no write zoredit makes; it is left as it is (" +
                removal_command(found.info, journal) + " to clear it)"};
    }
    const std::string shown = printable_name(name_for_messages(namer, entry.target));
    bool gone = false;
    std::string failure;
    std::optional<opened_file> file = open_target(folder, entry, gone, failure);
    if (gone) {
        if (const int error = clear_journal(folder))
            return {shown + ": " + journal +
                    " was left by a write to a file that is no longer there, and it could not be "
                    "removed (" +
                    error_reason(error) + ")"};
        return {shown + ": " + journal +
                " was left by a write to a file that is no longer there; it was removed"};
    }
    const auto not_undone = [&shown, &journal](const std::string& why) -> std::vector<std::string> {
        return {shown + ": a write that was cut off could not be undone (" + why + "); " + journal +
                " is kept for the next start"};
    };
    if (!file) return not_undone(failure);
    if (const std::optional<std::string> change =
            change_since(file->file.get(), file->info, entry)) {
        return {shown + ": " + journal +
                " holds a write that was cut off, but the file changed since (" + *change +
                "); nothing was put back and " + journal +
                " is kept; if the file is as you want it, remove the journal (" +
                removal_command(found.info, journal) + ")"};
    }
    if (std::string why = put_back(file->file.get(), file->info, entry); !why.empty())
        return not_undone(why);
    if (const int error = clear_journal(folder)) {
        return {shown + ": a write that was cut off has been undone, but " + journal +
                " could not be cleared (" + error_reason(error) + ")"};
    }
    return {shown + ": a write that was cut off has been undone; the file is as it was before it"};
}

}  // namespace

std::vector<std::string> recover_interrupted_writes(const std::string& folder,
                                                    const file_namer& namer) {
    const std::string journal = printable_name(name_for_messages(namer, journal_name));
    journal_found found = find_journal(folder);
    if (!found.exists) return {};
    if (!found.seen) return {journal + ": " + error_reason(found.error)};
    if (found.info.kind != entry_kind::file || found.error == not_regular_file) {
        return {journal + " is " + kind_of_entry(found.info) +
                ", not a journal of zoredit's; writes in place stay refused in this folder "
                "until it is removed (" +
                removal_command(found.info, journal) + ")"};
    }
    if (!is_mine(found.info)) {
        const std::string owner = owner_name(found.info.owner);
        const std::string target =
            found.entry && is_plausible_journal(*found.entry)
                ? printable_name(name_for_messages(namer, found.entry->target))
                : "the file it names";
        return {journal + " belongs to " + owner +
                ", not to you: zoredit leaves it as it is, and writes to " + target +
                " stay refused until its owner (" + owner +
                ") starts zoredit in this folder to undo the write it cut off"};
    }
    if (found.error != 0) return {journal + ": " + error_reason(found.error)};
    const folder_lock lock(folder);
    if (lock.state() == folder_lock_state::taken) return {};
    // Read again under the lock: its writer may have finished meanwhile.
    found = find_journal(folder);
    if (!found.exists || found.info.kind != entry_kind::file || !is_mine(found.info)) return {};
    if (found.error != 0) return {journal + ": " + error_reason(found.error)};
    return recover_own_journal(folder, found, journal, namer);
}

}  // namespace zor
