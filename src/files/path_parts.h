#pragma once
// A path as the write path needs it: the folder new files go into, the
// entry's own name (base/path_parts.h), and the file a path leads to.

#include <string>

#include "base/path_parts.h"
#include "platform/file_names.h"

namespace zor {

// The file a name leads to, links followed; the name itself when it leads
// nowhere yet (a new file).
inline std::string real_target(const std::string& path) {
    return resolve_path(path).value_or(path);
}

}  // namespace zor
