#include "files/write_route.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace zor {
namespace {

bool user_in_group(gid_t group) {
    if (::getegid() == group) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    if (got < 0) return false;
    groups.resize(static_cast<std::size_t>(got));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

}  // namespace

write_route choose_write_route(const route_facts& facts) {
    if (facts.links > 1) return write_route::in_place;
    if (facts.user == 0) return write_route::rename;
    // Anyone but root can hand a file only to themselves and their groups.
    // (That also covers a sticky folder, where only a file's owner may
    // rename another file over it.)
    if (facts.file_owner != facts.user || !facts.user_in_group) return write_route::in_place;
    return write_route::rename;
}

route_facts route_facts_of(const struct stat& file) {
    route_facts facts;
    facts.links = file.st_nlink;
    facts.file_owner = file.st_uid;
    facts.file_group = file.st_gid;
    facts.user = ::geteuid();
    facts.user_in_group = user_in_group(file.st_gid);
    return facts;
}

}  // namespace zor
