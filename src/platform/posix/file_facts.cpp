/*
 * Fills file_facts from stat records and answers questions of ownership and permission. The three
 * calls that get facts differ in the stat call alone and meet in facts_from, which converts a
 * record only when the system filled it. The rest compare those facts with the effective user and
 * groups, or put a mode onto a new file.
 */
#include "platform/file_facts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace zor {
namespace {

entry_kind kind_of_mode(mode_t mode) {
    if (S_ISREG(mode)) return entry_kind::file;
    if (S_ISDIR(mode)) return entry_kind::folder;
    if (S_ISLNK(mode)) return entry_kind::symbolic_link;
    if (S_ISFIFO(mode)) return entry_kind::fifo;
    if (S_ISSOCK(mode)) return entry_kind::socket;
    return entry_kind::device;
}

std::int64_t nanoseconds_of(const struct timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 +
           static_cast<std::int64_t>(time.tv_nsec);
}

file_facts facts_of(const struct stat& info) {
    file_facts facts;
    facts.identity = {static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
    facts.kind = kind_of_mode(info.st_mode);
    facts.size = static_cast<std::int64_t>(info.st_size);
#if defined(__APPLE__)
    facts.modified_ns = nanoseconds_of(info.st_mtimespec);
    facts.changed_ns = nanoseconds_of(info.st_ctimespec);
#else
    facts.modified_ns = nanoseconds_of(info.st_mtim);
    facts.changed_ns = nanoseconds_of(info.st_ctim);
#endif
    facts.owner = {static_cast<std::int64_t>(info.st_uid)};
    // Only the owner's bit counts: 0464 is read-only here though the group may write.
    facts.read_only = (info.st_mode & S_IWUSR) == 0;
    facts.links = static_cast<std::uint64_t>(info.st_nlink);
    facts.access = {static_cast<std::int64_t>(info.st_gid),
                    static_cast<std::uint32_t>(info.st_mode & 07777)};
    return facts;
}

int facts_from(int status, const struct stat& info, file_facts& facts) {
    // errno still belongs to the stat call the caller just made; on failure facts stays as it was.
    if (status != 0) return errno;
    facts = facts_of(info);
    return 0;
}

}  // namespace

int facts_of_open_file(file_handle fd, file_facts& facts) {
    struct stat info {};
    const int status = ::fstat(fd, &info);
    return facts_from(status, info, facts);
}

int facts_of_path(const std::string& path, file_facts& facts) {
    struct stat info {};
    const int status = ::stat(path.c_str(), &info);
    return facts_from(status, info, facts);
}

int facts_of_entry(const std::string& path, file_facts& facts) {
    struct stat info {};
    const int status = ::lstat(path.c_str(), &info);
    return facts_from(status, info, facts);
}

file_owner running_user() { return {static_cast<std::int64_t>(::geteuid())}; }

bool is_mine(const file_facts& facts) { return facts.owner == running_user(); }

bool running_as_superuser() { return ::geteuid() == 0; }

bool running_user_in_group_of(const file_facts& facts) {
    const auto group = static_cast<gid_t>(facts.access.group);
    // Asked apart, since POSIX leaves open whether getgroups lists the effective group.
    if (::getegid() == group) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    if (got <= 0) return false;
    // The second call may give fewer groups than were counted; without the cut, the leftover zeros
    // would pass for group 0.
    groups.resize(static_cast<std::size_t>(got));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

int write_permission_error(const std::string& path) {
    if (::geteuid() == 0) return 0;
    // By default faccessat goes by the real user; AT_EACCESS makes it go by the effective one, as
    // running_user does.
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

int hand_on_access(file_handle fd, const file_facts& like) {
    // Owner before mode: a change of owner may clear the set-user-ID and set-group-ID bits, which
    // fchmod then puts back.
    if (::fchown(fd, static_cast<uid_t>(like.owner.id), static_cast<gid_t>(like.access.group)) != 0)
        errno = 0;
    return ::fchmod(fd, static_cast<mode_t>(like.access.mode)) == 0 ? 0 : errno;
}

int give_usual_access(file_handle fd) {
    // umask can only be read by setting it, so the old mask goes straight back. With a mask of 022
    // the file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return ::fchmod(fd, 0666 & ~mask) == 0 ? 0 : errno;
}

int hand_on_read_write_access(file_handle fd, const file_facts& like) {
    return ::fchmod(fd, static_cast<mode_t>(read_write_mode_of(like))) == 0 ? 0 : errno;
}

// Drops the execute and special bits: 0755 becomes 0644.
std::uint32_t read_write_mode_of(const file_facts& like) { return like.access.mode & 0666; }

}  // namespace zor
