#include "files/in_place_write.h"

#include <algorithm>
#include <cerrno>

#include "files/file_descriptor.h"
#include "files/path_parts.h"
#include "files/write_journal.h"
#include "platform/system_calls.h"

namespace zor {
namespace {

using byte_span = std::span<const std::uint8_t>;

// The part of the file a write changes: [from, old_end) of the old
// content becomes [from, new_end) of the new.
struct changed_span {
    std::size_t from = 0;
    std::size_t old_end = 0;
    std::size_t new_end = 0;
};

changed_span span_between(byte_span old_bytes, byte_span new_bytes) {
    changed_span span;
    span.from = static_cast<std::size_t>(
        std::mismatch(old_bytes.begin(), old_bytes.end(), new_bytes.begin(), new_bytes.end())
            .first -
        old_bytes.begin());
    if (old_bytes.size() != new_bytes.size()) {
        span.old_end = old_bytes.size();
        span.new_end = new_bytes.size();
        return span;
    }
    std::size_t end = old_bytes.size();
    while (end > span.from && old_bytes[end - 1] == new_bytes[end - 1]) --end;
    span.old_end = span.new_end = end;
    return span;
}

// The span's bytes written at its place, then the length set and all of it
// flushed; `written` counts the span's bytes that reached the file.
int put_span(file_handle fd, byte_span bytes, std::size_t from, std::size_t end,
             std::int64_t size_now, std::size_t& written) {
    written = 0;
    if (end > from) {
        if (const int error = write_at(fd, static_cast<std::int64_t>(from),
                                       bytes.subspan(from, end - from), written))
            return error;
    }
    if (size_now != static_cast<std::int64_t>(bytes.size())) {
        if (const int error = set_file_size(fd, static_cast<std::int64_t>(bytes.size())))
            return error;
    }
    return active_system_calls().flush_to_disk(fd);
}

}  // namespace

bool folder_takes_no_new_file(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

write_step write_in_place(const std::string& real, byte_span old_bytes, byte_span new_bytes,
                          const file_stamp* expected) {
    write_step result;
    opened_file file;
    if ((result.error = open_existing(real, true, file)) != 0) return result;
    if (expected != nullptr && stamp_of(file.info) != *expected) {
        result.stale = true;
        return result;
    }
    const changed_span span = span_between(old_bytes, new_bytes);
    const std::string folder = folder_of(real);
    journal_entry entry;
    entry.target = base_of(real);
    entry.identity = file.info.identity;
    entry.offset = static_cast<std::int64_t>(span.from);
    entry.old_size = static_cast<std::int64_t>(old_bytes.size());
    entry.new_size = static_cast<std::int64_t>(new_bytes.size());
    entry.old_bytes.assign(old_bytes.begin() + static_cast<std::ptrdiff_t>(span.from),
                           old_bytes.begin() + static_cast<std::ptrdiff_t>(span.old_end));
    entry.new_bytes.assign(new_bytes.begin() + static_cast<std::ptrdiff_t>(span.from),
                           new_bytes.begin() + static_cast<std::ptrdiff_t>(span.new_end));
    const int journal_error = write_journal(folder, entry);
    if (journal_error == EEXIST) {
        result.error = journal_left_over;
        result.blocked_by = journal_refusal(folder, entry.target, true);
        return result;
    }
    // Where the folder takes no journal, the single write is all there is.
    if (journal_error != 0 && !folder_takes_no_new_file(journal_error)) {
        result.error = journal_error;
        return result;
    }
    const bool journaled = journal_error == 0;

    const file_handle fd = file.file.get();
    std::size_t written = 0;
    result.error = put_span(fd, new_bytes, span.from, span.new_end, file.info.size, written);
    if (result.error != 0) {
        // Only what reached the file goes back: past a size limit, even the
        // old bytes could not be written again.
        std::size_t ignored = 0;
        const std::size_t back_to = std::min(span.old_end, span.from + written);
        const std::int64_t size_now = open_file_size(fd);
        result.undone = put_span(fd, old_bytes, span.from, back_to, size_now, ignored) == 0;
        // The journal stays for the next start when the old bytes are not
        // all back.
        if (journaled && result.undone) clear_journal(folder);
        return result;
    }
    // A journal that still describes the write would undo it at the next
    // start: a write is done only once its journal is void.
    if (journaled) {
        if (const int error = clear_journal(folder)) {
            std::size_t ignored = 0;
            result.undone = put_span(fd, old_bytes, span.from, span.old_end,
                                     static_cast<std::int64_t>(new_bytes.size()), ignored) == 0;
            if (result.undone) clear_journal(folder);
            result.error = error;
            result.journal_not_cleared = true;
            return result;
        }
    }
    file_facts info;
    if (const int error = facts_of_open_file(fd, info)) {
        result.error = error;
        return result;
    }
    result.stamp = stamp_of(info);
    result.error = file.file.close();
    return result;
}

}  // namespace zor
