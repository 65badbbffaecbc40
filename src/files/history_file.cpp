/*
 * Stores the bytes a write is about to replace as a numbered record at the end of a folder's
 * history file. keep_replaced_version hangs two hooks on a patch: the one before the write appends
 * the record through append_history, the one after a failed write removes it through
 * take_back_append, and a shared history_append tells the second what the first did. An append
 * cuts off a torn tail, or rewrites the history without the oldest records of a file that has
 * enough of them. Both steps rely on the folder's lock, since the remembered end is only right
 * while nobody else writes.
 */
#include "files/history_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <optional>

#include "files/file_descriptor.h"
#include "files/file_error.h"
#include "files/file_limits.h"
#include "files/path_parts.h"
#include "files/safe_write.h"
#include "rules/text_utils.h"

namespace zor {
namespace {

std::string history_error(int error) { return file_error_text(history_file_name, error); }

std::string not_a_history() {
    return file_error_text(history_file_name,
                           "not a zoredit history (move it away to keep versions again)");
}

std::vector<std::string> notes_on(const history_contents& contents) {
    std::vector<std::string> notes;
    if (contents.damaged != 0) {
        notes.push_back(file_error_text(
            history_file_name,
            std::to_string(contents.damaged) +
                (contents.damaged == 1 ? " damaged version is" : " damaged versions are") +
                " left out (wrong check sum)"));
    }
    if (contents.torn) {
        notes.push_back(file_error_text(
            history_file_name,
            "the last version in it was cut short (a write was interrupted); it is left out"));
    }
    return notes;
}

// The history with `record` added and the oldest versions of its file
// dropped, so that history_kept of them stay.
std::vector<std::uint8_t> trimmed_history(const history_contents& contents,
                                          const history_record& record, std::size_t count) {
    // Counts the new record too: with 249 records of the file, 249 + 1 - 200 = 50 go, and the 199
    // left plus the new one make 200.
    std::size_t to_drop = count + 1 - history_kept;
    std::vector<std::uint8_t> bytes(history_header.begin(), history_header.end());
    for (const history_record& kept : contents.records) {
        if (kept.file == record.file && to_drop > 0) {
            --to_drop;
            continue;
        }
        const std::vector<std::uint8_t> encoded = encode_history_record(kept);
        bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    }
    const std::vector<std::uint8_t> encoded = encode_history_record(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    return bytes;
}

std::size_t records_of_file(const history_contents& contents, const std::string& file) {
    return static_cast<std::size_t>(
        std::count_if(contents.records.begin(), contents.records.end(),
                      [&file](const history_record& record) { return record.file == file; }));
}

// Opens the history for appending, making it when there is none.
int open_for_append(const std::string& path, opened_file& opened, bool& created) {
    created = false;
    const int error = open_existing(path, true, opened);
    if (error != ENOENT) return error;
    // O_EXCL makes this fail if a file has appeared since, so created is true only for a file this
    // call made and may remove again.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    opened.file = file_descriptor(fd);
    created = true;
    return 0;
}

// Writes bytes at `at` (cutting off a torn record beyond it first) and
// flushes them; a failure cuts the file back to `at`. An append needs its
// bytes and the file's size on the disk, not its times: write(2) at the
// end and fdatasync(2), apart from the pwrite and fsync of the file the
// version is kept for.
int append_at(int fd, std::int64_t at, std::span<const std::uint8_t> bytes) {
    // Cutting first matters when the new record is shorter than the torn one, whose rest would
    // otherwise follow it; lseek then sets the place write(2) continues from.
    if (::ftruncate(fd, at) != 0 || ::lseek(fd, at, SEEK_SET) < 0) return errno;
    int error = 0;
    for (std::size_t done = 0; error == 0 && done < bytes.size();) {
        // A short write goes on from done and an interrupted one is repeated; a write of zero
        // bytes counts as EIO, or the loop might never end.
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put > 0) done += static_cast<std::size_t>(put);
        if (put < 0 && errno != EINTR) error = errno;
        if (put == 0) error = EIO;
    }
    if (error == 0 && ::fdatasync(fd) != 0) error = errno;
    if (error != 0 && ::ftruncate(fd, at) == 0) ::fdatasync(fd);
    return error;
}

// The new history's entry in its folder, on the disk.
void sync_new_entry(const std::string& folder) {
    const file_descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.is_open()) ::fdatasync(dir.get());
}

}  // namespace

std::string read_history(const std::string& folder, folder_history& history,
                         const std::function<bool(const history_record&)>& keeps_bytes) {
    // Emptied first and filled only after the last check, so each error return leaves an empty
    // history.
    history = {};
    opened_file opened;
    if (const int error = open_existing(in_folder(folder, history_file_name), false, opened)) {
        return error == ENOENT ? "" : history_error(error);
    }
    // A piece at a time: the versions' bytes that are not kept never take
    // room all at once.
    history_decoder decoder(keeps_bytes);
    std::vector<std::uint8_t> piece(65536);
    std::int64_t offset = 0;
    for (;;) {
        const long got = read_at(opened.file.get(), offset, piece);
        if (got < 0) return history_error(errno);
        if (got == 0) break;
        // Counts what was actually read rather than a size measured beforehand; exactly 16777216
        // bytes still pass.
        if (offset + got > largest_file_taken) return history_error(EFBIG);
        decoder.feed(std::span<const std::uint8_t>(piece).first(static_cast<std::size_t>(got)));
        offset += got;
    }
    history_contents contents = decoder.finish();
    if (!contents.is_history) return not_a_history();
    history.records = std::move(contents.records);
    history.notes = notes_on(contents);
    return "";
}

std::vector<const history_record*> records_of(const folder_history& history,
                                              const std::string& file) {
    std::vector<const history_record*> records;
    for (const history_record& record : history.records)
        if (record.file == file) records.push_back(&record);
    return records;
}

std::string append_history(const std::string& folder, history_record record,
                           history_append* appended) {
    const std::string path = in_folder(folder, history_file_name);
    opened_file opened;
    bool created = false;
    if (const int error = open_for_append(path, opened, created)) return history_error(error);
    history_append where;
    where.made_file = created;
    std::vector<std::uint8_t> content;
    if (const int error = read_whole_file(opened.file.get(), content)) return history_error(error);
    // Gives what an append needs: the file's record count and last version, and good_end, where
    // the sound records stop and the new one goes.
    const history_tally tally = tally_history(content, record.file);
    if (!tally.is_history) return not_a_history();
    // Numbers go on from the last version, not from the count, so they do not start over after a
    // trim: with 200 records left and a last version of 250, the next is 251.
    record.version = tally.last_version + 1;
    where.end_before = static_cast<std::int64_t>(tally.good_end);
    // 248 records become 249 by a plain append; at 249 the new one would be the 250th, so the
    // history is rewritten with 200 of them. Another 49 appends then fit before the next rewrite.
    if (tally.count + 1 >= history_trimmed_at) {
        const history_contents contents = decode_history(content);
        const std::size_t count = records_of_file(contents, record.file);
        const write_outcome outcome = replace_file_holding_lock(
            path, history_file_name, trimmed_history(contents, record, count));
        where.trimmed = true;
        if (appended != nullptr) *appended = where;
        return outcome.written ? "" : outcome.message;
    }
    std::vector<std::uint8_t> bytes;
    // Nothing sound is in the file yet, as when it was just made, so the header goes in front of
    // the first record.
    if (tally.good_end == 0) bytes.assign(history_header.begin(), history_header.end());
    const std::vector<std::uint8_t> encoded = encode_history_record(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    if (const int error =
            append_at(opened.file.get(), static_cast<std::int64_t>(tally.good_end), bytes)) {
        // Removes the file this call made, so that a failed first append leaves no history without
        // a record.
        if (created) ::unlink(path.c_str());
        return history_error(error);
    }
    // Flushing the file does not cover its name in the folder, which is new only when the file was
    // made here.
    if (created) sync_new_entry(folder);
    if (appended != nullptr) *appended = where;
    return "";
}

void take_back_append(const std::string& folder, const history_append& appended) {
    if (appended.trimmed) return;
    const std::string path = in_folder(folder, history_file_name);
    if (appended.made_file) {
        ::unlink(path.c_str());
        return;
    }
    opened_file opened;
    if (open_existing(path, true, opened) != 0) return;
    // end_before is where the append put its record, so the cut removes that record and whatever
    // follows it; nothing may have been appended since.
    if (::ftruncate(opened.file.get(), appended.end_before) == 0) ::fdatasync(opened.file.get());
}

std::string history_not_kept_text(const std::string& why, const std::string& shown) {
    return why + "; the version of " + printable_name(shown) + " this write replaces is not kept";
}

void keep_replaced_version(file_patch& patch, const std::string& folder, const std::string& file,
                           const history_writer& writer, change_counter count_changes) {
    // Shared by the two hooks: what the first appended, the second takes back.
    const auto appended = std::make_shared<std::optional<history_append>>();
    // The optional stays empty when the append failed or never ran, and then there is nothing to
    // take back.
    patch.after_failed_write = [folder, appended] {
        if (*appended) take_back_append(folder, **appended);
    };
    // Captures by value, since the hook runs after this function has returned and its reference
    // parameters may be gone.
    patch.before_write = [folder, file, shown = patch.shown, writer, appended,
                          count_changes = std::move(count_changes), written = patch.bytes](
                             std::span<const std::uint8_t> replaced) -> std::string {
        history_record record;
        record.time = static_cast<std::int64_t>(std::time(nullptr));
        record.kind = writer.kind;
        record.restores = writer.restores;
        record.file = file;
        record.writer = writer.label;
        record.bytes.assign(replaced.begin(), replaced.end());
        if (count_changes)
            record.changed = static_cast<std::uint32_t>(count_changes(replaced, written));
        history_append where;
        const std::string why = append_history(folder, std::move(record), &where);
        if (why.empty()) {
            *appended = where;
            return "";
        }
        // An empty return lets the write go on, a text stops it. With no go_on_without set, a
        // version that cannot be kept does not hold up the write.
        if (!writer.go_on_without || writer.go_on_without(history_not_kept_text(why, shown)))
            return "";
        return printable_name(shown) + ": nothing was written";
    };
}

}  // namespace zor
