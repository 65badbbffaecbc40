#pragma once
// A path split at its last slash, as the write path needs it: the folder
// new files go into, and the entry's own name; and the file a path leads to.

#include <string>

#include "platform/file_names.h"

namespace zor {

inline std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

inline std::string base_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

inline std::string in_folder(const std::string& folder, const std::string& name) {
    if (folder == ".") return name;
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The file a name leads to, links followed; the name itself when it leads
// nowhere yet (a new file).
inline std::string real_target(const std::string& path) {
    return resolve_path(path).value_or(path);
}

}  // namespace zor
