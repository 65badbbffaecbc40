/*
 * Stores and reads back the single journal a folder can hold. A write in place calls write_journal
 * before it touches its file and clear_journal once that file is flushed; find_journal reports
 * what a earlier run left, and journal_refusal turns that into the reason a new write must wait.
 * All state is on the disk, so each function looks at the folder afresh. encode_journal and
 * decode_journal mirror each other field by field: a change to one needs the same change in the
 * other, and a new magic line so that old journals are not misread.
 */
#include "files/write_journal.h"

#include <algorithm>
#include <cerrno>

#include "base/fnv_hash.h"
#include "files/file_descriptor.h"
#include "files/file_limits.h"
#include "files/path_parts.h"
#include "platform/entry_facts.h"
#include "platform/file_names.h"
#include "platform/system_calls.h"

namespace zor {
namespace {

// Version 1 journals held no new bytes, so a file restored since could
// not be told from a torn write; they no longer decode and are dropped.
constexpr std::string_view journal_magic = "zoredit rollback journal 2\n";

// Eight bytes, lowest first, whatever the byte order of the machine: 0x0102 is stored as 02 01 and
// six zero bytes.
void put_number(std::vector<std::uint8_t>& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads the content front to back. at_ never passes the end of the content, so the subtractions
// that work out what is left cannot wrap round. A read that fails leaves at_ where it was.
class journal_reader {
public:
    explicit journal_reader(std::span<const std::uint8_t> content) : content_(content) {}
    bool number(std::uint64_t& value) {
        if (content_.size() - at_ < 8) return false;
        value = 0;
        for (int i = 0; i < 8; ++i)
            value |= static_cast<std::uint64_t>(content_[at_ + static_cast<std::size_t>(i)])
                     << (8 * i);
        at_ += 8;
        return true;
    }
    bool signed_number(std::int64_t& value) {
        std::uint64_t raw = 0;
        if (!number(raw)) return false;
        // Undoes the cast made in encode_journal, so a negative number comes back negative;
        // is_plausible_journal turns it down later.
        value = static_cast<std::int64_t>(raw);
        return true;
    }
    std::optional<std::span<const std::uint8_t>> take(std::uint64_t size) {
        // Compares with what is left instead of adding size to at_, because a damaged size near
        // the top of 64 bits would overflow the sum and pass.
        if (size > content_.size() - at_) return std::nullopt;
        const auto part = content_.subspan(at_, static_cast<std::size_t>(size));
        at_ += static_cast<std::size_t>(size);
        return part;
    }
    std::size_t at() const { return at_; }

private:
    std::span<const std::uint8_t> content_;
    std::size_t at_ = 0;
};

std::string journal_path(const std::string& folder) { return in_folder(folder, journal_name); }

// Opens the journal for reading or writing, never through a link and
// never waiting on a FIFO; only a regular file comes back open.
int open_journal(const std::string& folder, open_for how, opened_file& opened) {
    opened_file entry;
    if (const int error = open_entry(journal_path(folder), how, entry)) return error;
    opened.info = entry.info;
    if (opened.info.kind != entry_kind::file) return not_regular_file;
    opened.file = std::move(entry.file);
    return 0;
}

// Empties a journal of this user's and flushes it: from then on it
// describes no write, whether or not its name can be removed.
int void_journal(const std::string& folder) {
    opened_file journal;
    if (const int error = open_journal(folder, open_for::writing, journal)) return error;
    // Checked on the open file and before the cut, so that another user's file under this name is
    // not emptied.
    if (!is_mine(journal.info)) return EPERM;
    if (const int error = set_file_size(journal.file.get(), 0)) return error;
    if (const int error = active_system_calls().flush_to_disk(journal.file.get())) return error;
    return journal.file.close();
}

}  // namespace

// The layout is the magic line, eight numbers, the name, the old bytes, the new bytes and the
// checksum. The fixed parts take 27 + 64 + 8 = 99 bytes, so a name of 7 bytes with 2 old and 2 new
// bytes makes a journal of 110.
std::vector<std::uint8_t> encode_journal(const journal_entry& entry) {
    std::vector<std::uint8_t> out(journal_magic.begin(), journal_magic.end());
    put_number(out, entry.identity.volume);
    put_number(out, entry.identity.number);
    put_number(out, static_cast<std::uint64_t>(entry.offset));
    put_number(out, static_cast<std::uint64_t>(entry.old_size));
    put_number(out, static_cast<std::uint64_t>(entry.new_size));
    put_number(out, entry.target.size());
    put_number(out, entry.old_bytes.size());
    put_number(out, entry.new_bytes.size());
    out.insert(out.end(), entry.target.begin(), entry.target.end());
    out.insert(out.end(), entry.old_bytes.begin(), entry.old_bytes.end());
    out.insert(out.end(), entry.new_bytes.begin(), entry.new_bytes.end());
    // The hash is worked out before put_number appends it, so it covers all bytes ahead of its own
    // eight.
    put_number(out, fnv1a_64(out));
    return out;
}

std::optional<journal_entry> decode_journal(std::span<const std::uint8_t> content) {
    journal_reader read(content);
    const auto magic = read.take(journal_magic.size());
    if (!magic || !std::equal(magic->begin(), magic->end(), journal_magic.begin()))
        return std::nullopt;
    journal_entry entry;
    std::uint64_t name_size = 0;
    std::uint64_t old_count = 0;
    std::uint64_t new_count = 0;
    if (!read.number(entry.identity.volume) || !read.number(entry.identity.number) ||
        !read.signed_number(entry.offset) || !read.signed_number(entry.old_size) ||
        !read.signed_number(entry.new_size) || !read.number(name_size) || !read.number(old_count) ||
        !read.number(new_count))
        return std::nullopt;
    // The three counts come from the file unchecked; take bounds each by the bytes left, and
    // nothing is copied until the checksum has matched.
    const auto name = read.take(name_size);
    const auto old_bytes = read.take(old_count);
    const auto new_bytes = read.take(new_count);
    if (!name || !old_bytes || !new_bytes) return std::nullopt;
    // Marks the end of the checksummed part, before reading the checksum moves the position on.
    const std::size_t covered = read.at();
    std::uint64_t checksum = 0;
    // The checksum must also be the last thing in the file: bytes after it make the journal
    // invalid.
    if (!read.number(checksum) || read.at() != content.size() ||
        checksum != fnv1a_64(content.first(covered)))
        return std::nullopt;
    entry.target.assign(name->begin(), name->end());
    entry.old_bytes.assign(old_bytes->begin(), old_bytes->end());
    entry.new_bytes.assign(new_bytes->begin(), new_bytes->end());
    return entry;
}

bool is_plausible_journal(const journal_entry& entry) {
    const std::string& name = entry.target;
    // The string_view is given its length of 2 because it would otherwise stop at the null
    // character, which is one of the two characters looked for.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string_view("/\0", 2)) != std::string::npos)
        return false;
    const auto within_limit = [](std::int64_t size) {
        return size >= 0 && size <= largest_file_taken;
    };
    // The sizes are bounded first, so that the sums below start from an offset known to be neither
    // negative nor huge.
    if (!within_limit(entry.offset) || !within_limit(entry.old_size) ||
        !within_limit(entry.new_size))
        return false;
    // Example of a write that grows the file: offset 10 with 4 old and 6 new bytes gives the ends
    // 14 and 16, which must equal old_size and new_size. With both sizes 100, 4 old and 4 new
    // bytes at offset 10 both end at 14 and pass.
    const auto old_end = entry.offset + static_cast<std::int64_t>(entry.old_bytes.size());
    const auto new_end = entry.offset + static_cast<std::int64_t>(entry.new_bytes.size());
    if (old_end > entry.old_size || new_end > entry.new_size) return false;
    // A write that keeps the length changes a span inside the file; one that
    // changes it, everything from the span to the end.
    if (entry.old_size == entry.new_size) return old_end == new_end;
    return old_end == entry.old_size && new_end == entry.new_size;
}

int write_journal(const std::string& folder, const journal_entry& entry) {
    const std::string path = journal_path(folder);
    result<file_descriptor, int> created = create_new_file(path, 0600);
    file_descriptor file;
    if (created) {
        file = std::move(*created);
    } else if (created.error() == EEXIST) {
        // Left void where the folder lets no name be removed (append-only).
        opened_file left;
        // An existing journal is reused only when it opens as a regular file, is this user's and
        // is empty; one with content may still be needed to roll a file back.
        if (open_journal(folder, open_for::writing, left) != 0 || !is_mine(left.info) ||
            left.info.size != 0)
            return EEXIST;
        file = std::move(left.file);
    } else {
        return created.error();
    }
    const std::vector<std::uint8_t> content = encode_journal(entry);
    int error = write_at(file.get(), 0, content);
    if (error == 0) error = active_system_calls().flush_to_disk(file.get());
    if (error == 0) error = file.close();
    // Closing can fail too and counts as a failed write. The unfinished journal is removed so that
    // it does not block later writes, and the first error is the one returned.
    if (error != 0) {
        (void)remove_file(path);
        return error;
    }
    // The content is on the disk by now; this flushes the folder, so that the new name outlasts a
    // crash as well.
    sync_folder(folder);
    return 0;
}

int clear_journal(const std::string& folder) {
    if (const int error = void_journal(folder)) return error;
    // A name that cannot be removed is no failure: the empty journal does not decode, and
    // write_journal takes it over.
    if (remove_file(journal_path(folder)) == 0) sync_folder(folder);
    return 0;
}

journal_found find_journal(const std::string& folder) {
    journal_found found;
    if (const int error = facts_of_entry(journal_path(folder), found.info)) {
        // Only ENOENT means there is no journal. After any other error one is assumed to exist,
        // with seen left false, so that callers do not go ahead on a guess.
        if (error != ENOENT) {
            found.exists = true;
            found.error = error;
        }
        return found;
    }
    found.exists = true;
    found.seen = true;
    if (found.info.kind != entry_kind::file) return found;
    opened_file journal;
    std::vector<std::uint8_t> content;
    found.error = open_journal(folder, open_for::reading, journal);
    if (found.error == 0) found.error = read_whole_file(journal.file.get(), content);
    if (found.error == ENOENT) found.exists = false;  // finished by its writer meanwhile
    if (found.error != 0) return found;
    // What was read is what counts: the name may have changed hands since
    // the lstat.
    found.info = journal.info;
    found.entry = decode_journal(content);
    return found;
}

std::optional<problem> journal_refusal(const std::string& folder, const std::string& target,
                                       bool in_place) {
    const journal_found found = find_journal(folder);
    if (!found.exists) return std::nullopt;
    const bool names_target = found.entry && found.entry->target == target;
    // A write by rename does not need the journal's name, so it waits only for a journal that
    // names its own target. An empty journal does not decode and so names none, which leaves the
    // check for a void one to matter for writes in place.
    if (!names_target && !in_place) return std::nullopt;
    const bool mine = is_mine(found.info);
    // A void journal of ours (its name could not be removed) is taken over.
    if (mine && found.info.kind == entry_kind::file && found.info.size == 0) return std::nullopt;
    problem p;
    p.kind = problem_kind::journal_left;
    // The kind is asked before the owner: a folder or link under this name is reported as such,
    // whoever owns it.
    if (found.info.kind != entry_kind::file) {
        p.journal = journal_state::not_a_journal;
        p.entry = found.info.kind;
    } else if (!mine) {
        p.journal = journal_state::another_users;
        p.owner = found.info.owner.id;
    } else {
        p.journal = journal_state::ours;
    }
    return p;
}

}  // namespace zor
