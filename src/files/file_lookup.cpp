/*
 * Finds which entry a typed name means by splitting it at the last slash and comparing the last
 * part, ignoring case, with the folder's listing. find_named_file settles on one path, or refuses
 * when several entries fit and none is exact; the other name lookups build on it or on the same
 * split and listing. Nothing is remembered between calls, so an answer holds only for the moment
 * it was asked. The remaining functions tell the kind or identity of an entry and tidy folder
 * names.
 */
#include "files/file_lookup.h"

#include <algorithm>

#include "base/ascii_case.h"
#include "base/path_parts.h"
#include "base/printable_name.h"
#include "platform/file_facts.h"
#include "platform/file_names.h"

namespace zor {
namespace {

struct split_name {
    std::string folder;  // up to and with the last slash, as typed; "" for the current folder
    std::string last;
};

// The two halves joined give the name back: "game/zor.exe" splits into "game/" and "zor.exe", and
// "game/" into "game/" and an empty last part.
split_name split_last(const std::string& name) {
    const std::size_t slash = name.find_last_of(folder_separators());
    if (slash == std::string::npos) return {"", name};
    return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

// The entries of the folder whose names equal entry ignoring case, in byte
// order. A folder that cannot be listed has none.
std::vector<std::string> entries_ignoring_case(const std::string& folder,
                                               const std::string& entry) {
    std::vector<std::string> matches;
    result<std::vector<std::string>, int> names = list_folder(folder.empty() ? "." : folder);
    if (!names) return matches;
    for (std::string& found : *names) {
        if (equal_ignoring_case(found, entry)) matches.push_back(std::move(found));
    }
    std::sort(matches.begin(), matches.end());
    return matches;
}

// Names that stand for a folder, never for a file of any case.
bool names_no_entry(const std::string& last) { return last.empty() || last == "." || last == ".."; }

}  // namespace

named_file find_named_file(const std::string& typed) {
    named_file found;
    found.typed = typed;
    const split_name parts = split_last(typed);
    const bool exists = entry_exists(typed);
    if (names_no_entry(parts.last) || (exists && !names_ignore_case())) {
        found.path = typed;
        found.exists = exists;
        return found;
    }
    // Where names ignore case, the name found is the one the folder lists,
    // as messages show it.
    std::vector<std::string> matches = entries_ignoring_case(parts.folder, parts.last);
    // Reached only where names ignore case: the entry is there, but the folder could not be listed
    // or lists several spellings, so the name as typed is used.
    if (exists && matches.size() != 1) {
        found.path = typed;
        found.exists = true;
        return found;
    }
    // With "RULES.TXT" and "Rules.txt" present and "rules.txt" typed, both are listed and path
    // stays empty, so callers check refused() before they use path.
    if (matches.size() > 1) {
        for (std::string& match : matches) found.case_matches.push_back(parts.folder + match);
        return found;
    }
    if (matches.size() == 1) {
        found.path = parts.folder + matches.front();
        found.exists = true;
        return found;
    }
    found.path = typed;
    return found;
}

std::vector<std::string> names_in_any_case(const std::string& typed) {
    const split_name parts = split_last(typed);
    std::vector<std::string> paths;
    if (names_no_entry(parts.last)) return paths;
    for (const std::string& match : entries_ignoring_case(parts.folder, parts.last))
        paths.push_back(parts.folder + match);
    return paths;
}

problem ambiguous_name_problem(const named_file& found) {
    problem p = file_problem(problem_kind::name_ambiguous, found);
    p.details = found.case_matches;
    return p;
}

std::string resolve_file_name(const std::string& name) {
    const named_file found = find_named_file(name);
    if (found.refused()) return found.case_matches.front();
    return found.exists ? found.path : name;
}

bool entry_exists(const std::string& path) {
    file_facts facts;
    // Asks about the entry itself, while is_folder and same_file follow links: a link to nothing
    // exists here but is no folder.
    return facts_of_entry(path, facts) == 0;
}

std::vector<std::string> folders_in(const std::string& folder) {
    std::vector<std::string> folders;
    const result<std::vector<std::string>, int> names = list_folder(folder.empty() ? "." : folder);
    if (!names) return folders;
    for (const std::string& name : *names) {
        if (name.starts_with(".")) continue;
        if (is_folder(folder.empty() ? name : folder + "/" + name)) folders.push_back(name);
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

bool is_folder(const std::string& path) {
    file_facts facts;
    return facts_of_path(path, facts) == 0 && facts.kind == entry_kind::folder;
}

std::string without_trailing_slashes(std::string name) {
    // At least one character stays, so back() is never called on an empty name.
    const std::size_t root = std::max<std::size_t>(root_length(name), 1);
    while (name.size() > root && folder_separators().find(name.back()) != std::string_view::npos)
        name.pop_back();
    return name;
}

bool same_file(const std::string& first, const std::string& second) {
    file_facts a;
    file_facts b;
    // Two names that lead nowhere are not the same file, even when they are spelled alike.
    return facts_of_path(first, a) == 0 && facts_of_path(second, b) == 0 &&
           a.identity == b.identity;
}

}  // namespace zor
