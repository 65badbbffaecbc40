#pragma once
// File names as the user types them, on a file system that tells cases
// apart. The game's own system knew one case only, so a folder copied from
// it may hold "zor.exe" or "Rules.txt" where the user types "ZOR.EXE" or
// "rules.txt". The name as typed wins; only the last part of a path is ever
// matched ignoring case, and folders are taken as typed.

#include <string>
#include <vector>

#include "base/file_name.h"
#include "base/problem.h"

namespace zor {

// What a typed name leads to: the name (its path: the file to open or
// create, in the folder as typed), and whether something stands there.
struct named_file : file_name {
    bool exists = false;  // something stands under path
    // Two or more entries match the last part ignoring case and none
    // matches it exactly: they are listed here, in byte order, and
    // nothing is used (path is empty).
    std::vector<std::string> case_matches;

    bool refused() const { return !case_matches.empty(); }
};

named_file find_named_file(const std::string& typed);

// Every entry whose name equals the last part of typed ignoring case, the
// exact one among them, in byte order, each in the folder as typed.
std::vector<std::string> names_in_any_case(const std::string& typed);

// A refused name: the name as typed, and the names in other cases that
// stand in its place (the problem's details).
problem ambiguous_name_problem(const named_file& found);

// Any entry that stands under the name in some mix of cases of its last
// part (the first in byte order when several do), or the name as handed
// over when none does. For checks that only ask whether such an entry
// exists.
std::string resolve_file_name(const std::string& name);

// True when something (a file, a folder, a link even to nothing) stands
// under that name.
bool entry_exists(const std::string& path);

// The folders in folder ("" for the current one), links to folders
// included and hidden ones left out, in byte order.
std::vector<std::string> folders_in(const std::string& folder);

// True when the name leads to a folder, through links too.
bool is_folder(const std::string& path);

// The name without the slashes it ends in ("game/" is "game"); a root
// ("/", "C:\\") stays.
std::string without_trailing_slashes(std::string name);

// True when both names lead to one existing file (same device and inode),
// whatever path, hard link or symbolic link leads there.
bool same_file(const std::string& first, const std::string& second);

}  // namespace zor
