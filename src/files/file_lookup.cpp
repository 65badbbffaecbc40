#include "files/file_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "base/ascii_case.h"

namespace zor {
namespace {

std::optional<std::string> find_entry_ignoring_case(const std::string& folder,
                                                    const std::string& entry) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return std::nullopt;
    std::vector<std::string> matches;
    while (const dirent* item = ::readdir(dir)) {
        std::string found = item->d_name;
        if (found != "." && found != ".." && equal_ignoring_case(found, entry)) {
            matches.push_back(std::move(found));
        }
    }
    ::closedir(dir);
    if (matches.empty()) return std::nullopt;
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

bool entry_exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string resolve_file_name(const std::string& name) {
    if (name.empty() || entry_exists(name)) return name;
    std::string resolved;  // the path so far, separators kept as written
    std::size_t at = 0;
    while (at < name.size()) {
        if (name[at] == '/') {
            resolved += '/';
            ++at;
            continue;
        }
        std::size_t end = name.find('/', at);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(at, end - at);
        std::string next = resolved + part;
        if (part != "." && part != ".." && !entry_exists(next)) {
            const auto match = find_entry_ignoring_case(resolved.empty() ? "." : resolved, part);
            if (!match) return resolved + name.substr(at);
            next = resolved + *match;
        }
        resolved = std::move(next);
        at = end;
    }
    return resolved;
}

bool same_file(const std::string& first, const std::string& second) {
    struct stat a {};
    struct stat b {};
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace zor
