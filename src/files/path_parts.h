#pragma once
// A path split at its last slash (either slash on Windows), as the write
// path needs it: the folder new files go into, and the entry's own name;
// and the file a path leads to. A root ("/", "C:\\") stays whole.

#include <string>

#include "platform/file_names.h"

namespace zor {

inline std::string folder_of(const std::string& path) {
    const std::size_t root = root_length(path);
    const std::size_t slash = path.find_last_of(folder_separators());
    if (slash == std::string::npos || slash < root) return root > 0 ? path.substr(0, root) : ".";
    return path.substr(0, slash + 1 == root ? root : slash);
}

inline std::string base_of(const std::string& path) {
    const std::size_t slash = path.find_last_of(folder_separators());
    const std::size_t root = root_length(path);
    return path.substr(slash == std::string::npos || slash < root ? root : slash + 1);
}

inline std::string in_folder(const std::string& folder, const std::string& name) {
    if (folder == ".") return name;
    const std::size_t root = root_length(folder);
    return root > 0 && root == folder.size() ? folder + name : folder + "/" + name;
}

// The file a name leads to, links followed; the name itself when it leads
// nowhere yet (a new file).
inline std::string real_target(const std::string& path) {
    return resolve_path(path).value_or(path);
}

}  // namespace zor
