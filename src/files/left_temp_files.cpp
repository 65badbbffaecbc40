/*
 * Makes temporary files beside a write's target and clears away those left behind. Creation and
 * cleanup share no list, only the name's shape, so the marker and the check in is_temp_name must
 * change together.
 */
#include "files/left_temp_files.h"

#include <algorithm>
#include <string_view>

#include "files/path_parts.h"
#include "platform/file_facts.h"
#include "platform/file_names.h"

namespace zor {
namespace {

constexpr std::string_view temp_marker = ".zoredit-";
constexpr std::size_t unique_part = unique_name_length;  // create_unique_file's

bool is_temp_name(std::string_view name) {
    // The marker has 9 characters, so with a unique part of 6 the tail is 15 and the shortest name
    // accepted has 17.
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

result<unique_file, int> create_temp_file_beside(const std::string& target) {
    return create_unique_file(
        in_folder(folder_of(target), "." + base_of(target) + std::string(temp_marker)));
}

int remove_left_temp_files(const std::string& folder) {
    const result<std::vector<std::string>, int> names = list_folder(folder);
    if (!names) return 0;
    int removed = 0;
    for (const std::string& name : *names) {
        if (!is_temp_name(name)) continue;
        const std::string path = in_folder(folder, name);
        file_facts info;
        // An entry that cannot be examined, is no regular file or belongs to someone else is
        // passed over; one that cannot be removed is just not counted.
        if (facts_of_entry(path, info) != 0) continue;
        if (info.kind != entry_kind::file || !is_mine(info)) continue;
        if (remove_file(path) == 0) ++removed;
    }
    return removed;
}

}  // namespace zor
