#include "base/file_name.h"

#include <filesystem>

#include "base/path_parts.h"

namespace zor {

file_name file_name::beside(const std::string& entry) const {
    file_name other(in_folder(folder_of(on_disk()), entry));
    other.start = start;
    return other;
}

std::string file_name::seen_from(std::string_view start, std::string_view name) {
    if (start.empty()) return std::string(name);
    // A folder or name that is absolute starts again from the root, as
    // each -C does; "game/../mod.toml" reads as the user finds it.
    std::filesystem::path shown(start);
    shown /= std::string(name);
    return shown.lexically_normal().string();
}

}  // namespace zor
