#include "files/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "files/file_descriptor.h"
#include "files/file_error.h"
#include "files/file_lookup.h"
#include "files/system_calls.h"
#include "rules/text_utils.h"

namespace zor {
namespace {

using byte_span = std::span<const std::uint8_t>;

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string base_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string in_folder(const std::string& folder, const std::string& name) {
    if (folder == ".") return name;
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The file a name leads to, links followed; the name itself when it leads
// nowhere yet (a new file).
std::string real_target(const std::string& path) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) return path;
    std::string result(real);
    std::free(real);
    return result;
}

// Makes a rename or a new entry in the folder last across a crash. Some
// file systems cannot flush a folder; the rename has happened all the same.
void sync_folder(const std::string& folder) {
    file_descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.is_open()) active_system_calls().fsync(dir.get());
}

mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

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
        std::string pattern =
            in_folder(folder_of(target), "." + base_of(target) + ".zoredit-XXXXXX");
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

// A file its owner made read-only stays protected: the rename would replace
// it all the same, so ask first what writing it in place would have met.
int check_writable(const std::string& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// Whether the folder simply takes no new file, so that writing in place is
// the way left.
bool folder_refuses_new_files(int error) { return error == EACCES || error == EPERM; }

// Only the bytes that differ are written, then the length is set and all
// of it flushed; if any of that fails, the old bytes are put back.
int write_in_place(const std::string& real, byte_span old_bytes, byte_span new_bytes,
                   const file_stamp* expected, file_stamp& stamp, bool& stale) {
    opened_file file;
    if (const int error = open_existing(real, true, file)) return error;
    if (expected != nullptr && stamp_of(file.info) != *expected) {
        stale = true;
        return 0;
    }
    const auto differs =
        std::mismatch(old_bytes.begin(), old_bytes.end(), new_bytes.begin(), new_bytes.end());
    const auto from = static_cast<std::size_t>(differs.first - old_bytes.begin());
    const int fd = file.file.get();
    const auto set_to = [&](byte_span bytes) -> int {
        if (from < bytes.size()) {
            if (const int error =
                    write_at(fd, static_cast<std::int64_t>(from), bytes.subspan(from)))
                return error;
        }
        if (static_cast<std::size_t>(file.info.st_size) != bytes.size() &&
            ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
            return errno;
        return active_system_calls().fsync(fd) == 0 ? 0 : errno;
    };
    const int error = set_to(new_bytes);
    if (error != 0) {
        set_to(old_bytes);
        return error;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) return errno;
    stamp = stamp_of(info);
    return file.file.close();
}

enum class replace_step { done, failed, stale };

struct replace_result {
    replace_step step = replace_step::failed;
    int error = 0;
    file_stamp stamp;
};

// Puts new_bytes into the file `path` leads to. `old` is the file as it is
// now (nullptr: there is none yet); `expected`, when given, is checked
// once more just before the new file takes the old one's place.
replace_result replace_contents(const std::string& path, const struct stat* old,
                                byte_span old_bytes, byte_span new_bytes,
                                const file_stamp* expected) {
    replace_result result;
    const std::string real = real_target(path);
    const bool in_place = old != nullptr && old->st_nlink > 1;
    temp_file temp;
    int error = in_place ? EPERM : temp.create_beside(real);
    if (error != 0) {
        if (old == nullptr || !(in_place || folder_refuses_new_files(error))) {
            result.error = error;
            return result;
        }
        bool stale = false;
        result.error = write_in_place(real, old_bytes, new_bytes, expected, result.stamp, stale);
        result.step = stale               ? replace_step::stale
                      : result.error == 0 ? replace_step::done
                                          : replace_step::failed;
        return result;
    }
    if ((error = temp.fill(old, new_bytes, result.stamp)) != 0) {
        result.error = error;
        return result;
    }
    if (expected != nullptr) {
        struct stat now {};
        if (::stat(real.c_str(), &now) != 0 || stamp_of(now) != *expected) {
            result.step = replace_step::stale;
            return result;
        }
    }
    if (active_system_calls().rename(temp.path().c_str(), real.c_str()) != 0) {
        result.error = errno;
        return result;
    }
    temp.keep();
    sync_folder(folder_of(real));
    result.step = replace_step::done;
    return result;
}

// Copies content to the backup unless a file of that name is there
// already (in any mix of cases): the first backup keeps the oldest state.
// The copy is complete before it gets its name, and the name is taken
// only if it is still free. Returns 0 or an error number.
int ensure_backup(const std::string& path, const std::string& backup_name, const struct stat& like,
                  byte_span content, bool& made) {
    made = false;
    const std::string folder = folder_of(path);
    const std::string backup = in_folder(folder, backup_name);
    if (entry_exists(resolve_file_name(backup))) return 0;
    temp_file temp;
    file_stamp ignored;
    if (int error = temp.create_beside(backup)) return error;
    if (int error = temp.fill(&like, content, ignored)) return error;
    if (::link(temp.path().c_str(), backup.c_str()) == 0) {
        made = true;
    } else if (errno != EEXIST) {
        // File systems without hard links (FAT on a stick, say).
        if (entry_exists(backup)) return 0;
        if (active_system_calls().rename(temp.path().c_str(), backup.c_str()) != 0) return errno;
        temp.keep();
        made = true;
    }
    sync_folder(folder);
    return 0;
}

write_outcome failed(const std::string& shown, int error) {
    write_outcome outcome;
    outcome.message = file_error_text(shown, error_reason(error));
    return outcome;
}

write_outcome changed(const file_patch& patch) {
    write_outcome outcome;
    outcome.stale = true;
    outcome.message = changed_on_disk_text(patch.shown, patch.changed_advice);
    return outcome;
}

}  // namespace

std::string changed_on_disk_text(const std::string& shown, const std::string& advice) {
    return printable_name(shown) + " changed on disk since zoredit read it; nothing was written. " +
           advice;
}

std::string backup_name_of(const std::string& path) {
    std::string name = base_of(path);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return to_upper_ascii(name) + ".BAK";
}

write_outcome replace_file(const std::string& path, const std::string& shown, byte_span bytes) {
    opened_file old;
    const int error = open_existing(path, false, old);
    if (error != 0 && error != ENOENT) return failed(shown, error);
    if (error == 0) {
        if (const int refused = check_writable(path)) return failed(shown, refused);
    }
    // Should the file have to be written in place, the old bytes are what
    // a failure puts back.
    std::vector<std::uint8_t> old_bytes;
    if (error == 0) {
        if (const int read_error = read_whole_file(old.file.get(), old_bytes))
            return failed(shown, read_error);
    }
    const replace_result result =
        replace_contents(path, error == 0 ? &old.info : nullptr, old_bytes, bytes, nullptr);
    if (result.step != replace_step::done) return failed(shown, result.error);
    write_outcome outcome;
    outcome.written = true;
    outcome.stamp = result.stamp;
    return outcome;
}

write_outcome patch_file(const file_patch& patch) {
    opened_file file;
    if (const int error = open_existing(patch.path, false, file)) return failed(patch.shown, error);
    if (stamp_of(file.info) != patch.read_as) return changed(patch);
    std::vector<std::uint8_t> content;
    if (const int error = read_whole_file(file.file.get(), content))
        return failed(patch.shown, error);
    const auto end = static_cast<std::size_t>(patch.offset) + patch.bytes.size();
    if (content.size() != static_cast<std::size_t>(file.info.st_size) || patch.offset < 0 ||
        end > content.size() || (patch.still_fits && !patch.still_fits(content)))
        return changed(patch);

    const auto at = content.begin() + patch.offset;
    write_outcome outcome;
    if (std::equal(patch.bytes.begin(), patch.bytes.end(), at)) {
        outcome.written = true;
        outcome.stamp = patch.read_as;
        return outcome;
    }
    if (const int refused = check_writable(patch.path)) return failed(patch.shown, refused);
    if (!patch.backup_name.empty()) {
        bool made = false;
        if (const int error =
                ensure_backup(patch.path, patch.backup_name, file.info, content, made)) {
            outcome.message = file_error_text(
                patch.shown, "no backup could be written to " + printable_name(patch.backup_name) +
                                 " (" + error_reason(error) + "); nothing was written");
            return outcome;
        }
        if (made) outcome.backup_made = patch.backup_name;
    }
    std::vector<std::uint8_t> patched = content;
    std::copy(patch.bytes.begin(), patch.bytes.end(), patched.begin() + patch.offset);
    const replace_result result =
        replace_contents(patch.path, &file.info, content, patched, &patch.read_as);
    if (result.step == replace_step::stale) {
        write_outcome stale = changed(patch);
        stale.backup_made = outcome.backup_made;
        return stale;
    }
    if (result.step == replace_step::failed) {
        write_outcome failure = failed(patch.shown, result.error);
        failure.backup_made = outcome.backup_made;
        return failure;
    }
    outcome.written = true;
    outcome.stamp = result.stamp;
    return outcome;
}

}  // namespace zor
