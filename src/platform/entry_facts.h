#pragma once
// What stands under a name in a folder, whose it is and whether its mode
// bits let this user write it: the facts a message about a file that is
// not what zoredit expects needs, and the checks made before zoredit acts
// on a file it did not choose.

#include <sys/stat.h>

#include <string>

#include "base/problem.h"

namespace zor {

// What stands there, as a fact a problem carries.
entry_kind entry_kind_of(const struct stat& info);

// "a folder", "a symbolic link", "a FIFO", "a socket", "a device" or "a
// file": shared by the shell's words and the history's and recovery's
// messages, which are still made below it.
std::string entry_kind_words(entry_kind kind);

// "a folder", "a symbolic link", "a FIFO", "a socket", "a device" or "a file".
std::string kind_of_entry(const struct stat& info);

// The command that removes it: "rmdir NAME" for a folder, "rm NAME" else.
std::string removal_command(const struct stat& info, const std::string& name);

// The user's name, or "user 1234" when the system knows none.
std::string owner_name(uid_t user);

// Whether the mode bits that apply to this process (owner's, group's or
// others') let it write: root included, so a file its owner made
// read-only stays so whoever runs zoredit.
bool may_write_by_mode(const struct stat& info);

}  // namespace zor
