#include "files/write_route.h"

namespace zor {

write_route choose_write_route(const route_facts& facts) {
    if (facts.links > 1) return write_route::in_place;
    if (facts.user_is_superuser) return write_route::rename;
    // Anyone but root can hand a file only to themselves and their groups.
    // (That also covers a sticky folder, where only a file's owner may
    // rename another file over it.)
    if (facts.owner != facts.user || !facts.user_in_group) return write_route::in_place;
    return write_route::rename;
}

route_facts route_facts_of(const file_facts& file) {
    route_facts facts;
    facts.links = file.links;
    facts.owner = file.owner;
    facts.user = running_user();
    facts.user_is_superuser = running_as_superuser();
    facts.user_in_group = running_user_in_group_of(file);
    return facts;
}

}  // namespace zor
