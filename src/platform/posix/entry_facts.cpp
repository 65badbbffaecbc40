#include "platform/entry_facts.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "base/printable_name.h"

namespace zor {

entry_kind entry_kind_of(const struct stat& info) {
    if (S_ISREG(info.st_mode)) return entry_kind::file;
    if (S_ISDIR(info.st_mode)) return entry_kind::folder;
    if (S_ISLNK(info.st_mode)) return entry_kind::symbolic_link;
    if (S_ISFIFO(info.st_mode)) return entry_kind::fifo;
    if (S_ISSOCK(info.st_mode)) return entry_kind::socket;
    return entry_kind::device;
}

std::string kind_of_entry(const struct stat& info) { return entry_kind_words(entry_kind_of(info)); }

std::string removal_command(const struct stat& info, const std::string& name) {
    return (S_ISDIR(info.st_mode) ? "rmdir " : "rm ") + printable_name(name);
}

std::string owner_name(uid_t user) {
    std::vector<char> buffer(4096);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr && found->pw_name[0] != '\0')
        return printable_name(found->pw_name);
    return "user " + std::to_string(user);
}

namespace {

bool in_group(gid_t group) {
    if (group == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    if (got <= 0) return false;
    return std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

}  // namespace

bool may_write_by_mode(const struct stat& info) {
    if (info.st_uid == ::geteuid()) return (info.st_mode & S_IWUSR) != 0;
    if (in_group(info.st_gid)) return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

}  // namespace zor
