/*
 * Asks the user database for an owner's name, and works out from the mode bits whether this
 * process may write.
 */
#include "platform/entry_facts.h"

#include <pwd.h>
#include <sys/stat.h>

#include <array>
#include <vector>

#include "base/printable_name.h"

namespace zor {

std::string owner_name(file_owner owner) {
    const auto user = static_cast<uid_t>(owner.id);
    std::vector<char> buffer(4096);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A lookup can return 0 and still find nobody, so found is tested too.
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_name != nullptr && found->pw_name[0] != '\0')
        return printable_name(found->pw_name);
    return "user " + std::to_string(owner.id);
}

bool may_write_by_mode(const file_facts& facts) {
    // The first class that fits decides: with mode 0464 the owner gets false, though the group may
    // write.
    if (is_mine(facts)) return (facts.access.mode & S_IWUSR) != 0;
    if (running_user_in_group_of(facts)) return (facts.access.mode & S_IWGRP) != 0;
    return (facts.access.mode & S_IWOTH) != 0;
}

}  // namespace zor
