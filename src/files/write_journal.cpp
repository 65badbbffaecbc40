#include "files/write_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_descriptor.h"
#include "files/folder_lock.h"
#include "files/path_parts.h"
#include "files/system_calls.h"
#include "rules/text_utils.h"

namespace zor {
namespace {

constexpr std::string_view journal_magic = "zoredit rollback journal 1\n";

void put_number(std::vector<std::uint8_t>& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// FNV-1a: enough to tell a journal cut short or overwritten by chance.
std::uint64_t checksum_of(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 1099511628211ULL;
    }
    return hash;
}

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
        value = static_cast<std::int64_t>(raw);
        return true;
    }
    std::optional<std::span<const std::uint8_t>> take(std::uint64_t size) {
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

// Puts the old bytes back into the file the entry names; "" or the reason
// it could not.
std::string roll_back(const std::string& folder, const journal_entry& entry, bool& same_file) {
    opened_file file;
    same_file = false;
    if (const int error = open_existing(in_folder(folder, entry.target), true, file))
        return error == ENOENT ? "" : error_reason(error);
    if (static_cast<std::uint64_t>(file.info.st_dev) != entry.device ||
        static_cast<std::uint64_t>(file.info.st_ino) != entry.inode)
        return "";
    same_file = true;
    const int fd = file.file.get();
    if (const int error = write_at(fd, entry.offset, entry.old_bytes)) return error_reason(error);
    if (file.info.st_size != entry.old_size && ::ftruncate(fd, entry.old_size) != 0)
        return error_reason(errno);
    if (active_system_calls().fsync(fd) != 0) return error_reason(errno);
    return "";
}

}  // namespace

std::vector<std::uint8_t> encode_journal(const journal_entry& entry) {
    std::vector<std::uint8_t> out(journal_magic.begin(), journal_magic.end());
    put_number(out, entry.device);
    put_number(out, entry.inode);
    put_number(out, static_cast<std::uint64_t>(entry.offset));
    put_number(out, static_cast<std::uint64_t>(entry.old_size));
    put_number(out, entry.target.size());
    put_number(out, entry.old_bytes.size());
    out.insert(out.end(), entry.target.begin(), entry.target.end());
    out.insert(out.end(), entry.old_bytes.begin(), entry.old_bytes.end());
    put_number(out, checksum_of(out));
    return out;
}

std::optional<journal_entry> decode_journal(std::span<const std::uint8_t> content) {
    journal_reader read(content);
    const auto magic = read.take(journal_magic.size());
    if (!magic || !std::equal(magic->begin(), magic->end(), journal_magic.begin()))
        return std::nullopt;
    journal_entry entry;
    std::uint64_t name_size = 0;
    std::uint64_t bytes_size = 0;
    if (!read.number(entry.device) || !read.number(entry.inode) ||
        !read.signed_number(entry.offset) || !read.signed_number(entry.old_size) ||
        !read.number(name_size) || !read.number(bytes_size))
        return std::nullopt;
    const auto name = read.take(name_size);
    const auto old_bytes = read.take(bytes_size);
    if (!name || !old_bytes) return std::nullopt;
    const std::size_t covered = read.at();
    std::uint64_t checksum = 0;
    if (!read.number(checksum) || read.at() != content.size() ||
        checksum != checksum_of(content.first(covered)))
        return std::nullopt;
    if (entry.offset < 0 || entry.old_size < 0 || name->empty()) return std::nullopt;
    entry.target.assign(name->begin(), name->end());
    entry.old_bytes.assign(old_bytes->begin(), old_bytes->end());
    return entry;
}

int write_journal(const std::string& folder, const journal_entry& entry) {
    const std::string path = journal_path(folder);
    file_descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (!file.is_open()) return errno;
    const std::vector<std::uint8_t> content = encode_journal(entry);
    int error = write_at(file.get(), 0, content);
    if (error == 0 && active_system_calls().fsync(file.get()) != 0) error = errno;
    if (error == 0) error = file.close();
    if (error != 0) {
        ::unlink(path.c_str());
        return error;
    }
    sync_folder(folder);
    return 0;
}

int remove_journal(const std::string& folder) {
    if (::unlink(journal_path(folder).c_str()) != 0) return errno;
    sync_folder(folder);
    return 0;
}

std::vector<std::string> recover_interrupted_writes(const std::string& folder) {
    const std::string path = journal_path(folder);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {};
    const folder_lock lock(folder);
    if (lock.state() == folder_lock_state::taken) return {};
    opened_file journal;
    std::vector<std::uint8_t> content;
    int error = open_existing(path, false, journal);
    if (error == 0) error = read_whole_file(journal.file.get(), content);
    if (error == ENOENT) return {};  // finished by its writer meanwhile
    if (error != 0) return {printable_name(journal_name) + ": " + error_reason(error)};
    const std::optional<journal_entry> entry = decode_journal(content);
    if (!entry) {
        // Cut short while it was being written: the file was not touched yet.
        remove_journal(folder);
        return {};
    }
    const std::string shown = printable_name(entry->target);
    bool same_file = false;
    const std::string failure = roll_back(folder, *entry, same_file);
    if (!failure.empty()) {
        return {shown + ": a write that was cut off could not be undone (" + failure + "); " +
                journal_name + " is kept for the next start"};
    }
    remove_journal(folder);
    if (!same_file) {
        return {shown + ": " + journal_name +
                " was left by a write to a file that is no longer there; it was removed"};
    }
    return {shown + ": a write that was cut off has been undone; the file is as it was before it"};
}

}  // namespace zor
