#pragma once
// What the tests of the write path share: patterned contents, a patch of
// GAME.DAT, a file that must be written in place, and running a step as
// an unprivileged user.

#include <gtest/gtest.h>
#include <sys/stat.h>
#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/file_stamp.h"
#include "files/safe_write.h"
#include "shell/words.h"
#include "temp_folder.h"

namespace zor::testing {

using byte_vector = std::vector<std::uint8_t>;

inline byte_vector pattern(std::size_t size, std::uint8_t seed) {
    byte_vector content(size);
    for (std::size_t i = 0; i < size; ++i) content[i] = static_cast<std::uint8_t>(seed + i * 13);
    return content;
}

inline file_stamp stamp_of_path(const std::string& path) {
    file_facts info;
    EXPECT_EQ(facts_of_path(path, info), 0) << path;
    return stamp_of(info);
}

inline file_patch patch_of(const std::string& path, std::int64_t offset,
                           const byte_vector& content) {
    file_patch patch;
    patch.path = path;
    patch.shown = "GAME.DAT";
    patch.read_as = stamp_of_path(path);
    patch.offset = offset;
    patch.bytes = content;
    patch.changed_advice = change_advice::run_again;
    patch.backup_name = "GAME.BAK";
    return patch;
}

// What a write that did not write tells the user, in the shell's words;
// "" once it wrote.
inline std::string failure_text(const write_outcome& outcome) {
    return outcome.written ? std::string() : problem_line(outcome.failure);
}

inline byte_vector patched(byte_vector content, std::size_t offset, const byte_vector& with) {
    std::copy(with.begin(), with.end(), content.begin() + static_cast<std::ptrdiff_t>(offset));
    return content;
}

// GAME.DAT with a second name, ALSO.DAT, and its backup there already, so
// that the only write is the one in place.
inline void prepare_in_place(const temp_folder& folder, const byte_vector& original) {
    folder.write("GAME.DAT", original);
    std::filesystem::create_hard_link(folder / "GAME.DAT", folder / "ALSO.DAT");
    folder.write("GAME.BAK", original);
}

#if !defined(_WIN32)
// Runs body as an unprivileged user when the tests run as root (root
// ignores folder permissions); its exit status is body's result.
inline int run_unprivileged(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// As root, the folder and files go to the user run_unprivileged becomes.
inline void give_to_unprivileged(const temp_folder& folder, const std::vector<std::string>& names) {
    if (::geteuid() != 0) return;
    for (const std::string& name : names) {
        ASSERT_EQ(::chown((folder / name).c_str(), 65534, 65534), 0) << name;
    }
}
#endif

}  // namespace zor::testing
