/*
 * Lists, removes, renames, links and resolves names, mostly with one system call and its errno on
 * failure. move_to_free_name alone has a second way, built from link_new_name and remove_file.
 */
#include "platform/file_names.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace zor {

bool names_ignore_case() { return false; }

result<std::vector<std::string>, int> list_folder(const std::string& folder) {
    const auto close_dir = [](DIR* d) { ::closedir(d); };
    // Closes the folder on each way out; unique_ptr does not call the deleter for a null DIR.
    const std::unique_ptr<DIR, decltype(close_dir)> dir(::opendir(folder.c_str()), close_dir);
    if (!dir) return failure{errno};
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    return names;
}

int remove_file(const std::string& path) { return ::unlink(path.c_str()) == 0 ? 0 : errno; }

int move_over(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int move_to_free_name(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // These two can mean that the flag or the call is not supported; other errors, EEXIST among
    // them, are the answer.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without RENAME_NOREPLACE: a link fails as well when the
    // name is taken.
    if (const int error = link_new_name(from, to)) return error;
    // The link comes first, so the file has a name throughout; if the removal fails, both names
    // remain and its error is returned.
    return remove_file(from);
}

int link_new_name(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::optional<std::string> resolve_path(const std::string& path) {
    // Given a null buffer, realpath allocates the result with malloc, hence std::free.
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                           &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

int change_folder(const std::string& folder) { return ::chdir(folder.c_str()) == 0 ? 0 : errno; }

}  // namespace zor
