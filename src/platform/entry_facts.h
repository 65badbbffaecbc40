#pragma once
// What stands under a name in a folder, whose it is and whether its mode
// bits let this user write it: the facts a message about a file that is
// not what zoredit expects needs, and the checks made before zoredit acts
// on a file it did not choose.

#include <string>

#include "base/problem.h"
#include "platform/file_facts.h"

namespace zor {

// The user's name, or "user 1234" when the system knows none.
std::string owner_name(file_owner owner);

// Whether the mode bits that apply to this process (owner's, group's or
// others') let it write: root included, so a file its owner made
// read-only stays so whoever runs zoredit.
bool may_write_by_mode(const file_facts& facts);

}  // namespace zor
