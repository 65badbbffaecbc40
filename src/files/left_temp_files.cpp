#include "files/left_temp_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "files/path_parts.h"
#include "platform/file_facts.h"

namespace zor {
namespace {

constexpr std::string_view temp_marker = ".zoredit-";
constexpr std::size_t unique_part = 6;  // mkstemp's XXXXXX

bool is_temp_name(std::string_view name) {
    const std::size_t tail = temp_marker.size() + unique_part;
    // "." + at least one character of the file's name + the tail.
    if (name.size() < 2 + tail || name.front() != '.') return false;
    const std::string_view end = name.substr(name.size() - tail);
    if (end.substr(0, temp_marker.size()) != temp_marker) return false;
    const std::string_view unique = end.substr(temp_marker.size());
    return std::all_of(unique.begin(), unique.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

}  // namespace

std::string temp_name_pattern(const std::string& target) {
    return in_folder(folder_of(target),
                     "." + base_of(target) + std::string(temp_marker) + "XXXXXX");
}

int remove_left_temp_files(const std::string& folder) {
    const auto close_dir = [](DIR* d) { ::closedir(d); };
    const std::unique_ptr<DIR, decltype(close_dir)> dir(::opendir(folder.c_str()), close_dir);
    if (!dir) return 0;
    const int dir_fd = ::dirfd(dir.get());
    int removed = 0;
    while (const struct dirent* entry = ::readdir(dir.get())) {
        if (!is_temp_name(entry->d_name)) continue;
        file_facts info;
        if (facts_of_entry(in_folder(folder, entry->d_name), info) != 0) continue;
        if (info.kind != entry_kind::file || !is_mine(info)) continue;
        if (::unlinkat(dir_fd, entry->d_name, 0) == 0) ++removed;
    }
    return removed;
}

}  // namespace zor
