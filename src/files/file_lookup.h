#pragma once
// File names as the user types them, on a file system that tells cases
// apart. The command line upper-cases every name, as the game's own system
// did, so a folder copied from it may hold "zor.exe" or "Rules.txt" where
// the command asks for "ZOR.EXE" or "RULES.TXT".

#include <string>

namespace zor {

// The name to open for a name as handed over. Each part of the path that
// exists as written is kept; one that does not is replaced by the entry of
// its folder whose name matches it ignoring case (the first in byte order
// when several do). From the first part that matches nothing on, the rest
// is kept as given, so a new file is created under the handed-over name.
std::string resolve_file_name(const std::string& name);

// True when something (a file, a folder, a link even to nothing) stands
// under that name.
bool entry_exists(const std::string& path);

// True when both names lead to one existing file (same device and inode),
// whatever path, hard link or symbolic link leads there.
bool same_file(const std::string& first, const std::string& second);

}  // namespace zor
