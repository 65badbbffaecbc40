#pragma once
// A path split at its last folder separator: the folder, and the entry's
// own name. Text only; what a path leads to on disk is files/path_parts.h's.
// The syntax is the one of the system the program is built for, which the
// compiler knows: on Windows '\\' ends a folder too and a path may start
// at a drive ("C:\\") or a share ("\\\\server\\share\\").

#include <cstddef>
#include <string>
#include <string_view>

namespace zor {

// The characters a path's folders end in.
inline std::string_view folder_separators() {
#ifdef _WIN32
    return "\\/";
#else
    return "/";
#endif
}

// How many bytes of the path name its root, which no folder above it has:
// "/" (1) on POSIX systems; "C:\\" (3), "C:" (2), "\\" (1) and
// "\\\\server\\share\\" on Windows; 0 for a relative path.
inline std::size_t root_length(const std::string& path) {
    const auto separator = [](char c) {
        return folder_separators().find(c) != std::string_view::npos;
    };
#ifdef _WIN32
    // \\server\share\ and \\?\C:\ roots: up to the separator after the
    // second part.
    if (path.size() >= 2 && separator(path[0]) && separator(path[1])) {
        std::size_t end = 2;
        for (int part = 0; part < 2 && end < path.size(); ++part) {
            while (end < path.size() && !separator(path[end])) ++end;
            if (end < path.size()) ++end;
        }
        return end;
    }
    if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && separator(path[2]) ? 3 : 2;
#endif
    return !path.empty() && separator(path[0]) ? 1 : 0;
}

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

}  // namespace zor
