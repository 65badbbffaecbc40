#pragma once
// How an existing file is changed: by a new file renamed over it (the
// normal way: a crash leaves the old file or the new one), or in place
// (under a rollback journal), where a new file could not stand for the old
// one: other hard links would keep the old content, and a file we could
// not give the old owner and group would change hands.

#include <cstdint>

#include "platform/file_facts.h"

namespace zor {

enum class write_route { rename, in_place };

struct route_facts {
    std::uint64_t links = 1;
    file_owner owner;                // the file's
    file_owner user;                 // the effective user running zoredit
    bool user_is_superuser = false;  // may give a file any owner and group
    bool user_in_group = true;       // whether the user may give a file the file's group
};

write_route choose_write_route(const route_facts& facts);

// The facts for a file, as the running process sees them.
route_facts route_facts_of(const file_facts& file);

}  // namespace zor
