#pragma once
// What the system does with the names in a folder: lists them, takes one
// away, gives a file another, and follows one to the file it leads to.
// Each says what it means to get, not how one system gets it, so that a
// system whose calls differ keeps the same promises. Failures come back
// as the system's error number.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace zor {

// Whether the file system takes a name in any case as the same name
// (Windows): then a name typed in another case finds its file, and only
// a folder's listing tells how the file spells its name.
bool names_ignore_case();

// The names in a folder, in no particular order, without "." and "..".
result<std::vector<std::string>, int> list_folder(const std::string& folder);

// Takes the name away (a file with other names keeps them); 0 or the
// error number.
int remove_file(const std::string& path);

// The file `from` takes the name `to` in one step, in place of whatever
// file had it; 0 or the error number. The write path goes through
// active_system_calls() (system_calls.h), which tests swap; this is the
// call itself.
int move_over(const std::string& from, const std::string& to);
// The file `from` takes the name `to` only while nothing has that name
// (EEXIST); where the system cannot do that in one step, a second name
// and then the old one taken away. 0 or the error number.
int move_to_free_name(const std::string& from, const std::string& to);
// A second name `to` for the file `from`, only while nothing has that
// name (EEXIST); 0 or the error number.
int link_new_name(const std::string& from, const std::string& to);

// The file a name leads to, every link on the way followed, as a path from
// the root; nothing when the name leads nowhere.
std::optional<std::string> resolve_path(const std::string& path);

// Makes `folder` the one relative names are found in; 0 or the error
// number.
int change_folder(const std::string& folder);

}  // namespace zor
