#pragma once
// What the system says of a file, in the terms the layers above act on:
// which file it is, how large, when it last changed, what kind of entry,
// whose it is, whether its owner made it read-only and how many names it
// has. Each system fills these its own way; nothing above this layer reads
// the system's own record of a file.

#include <cstdint>
#include <string>

#include "base/problem.h"
#include "platform/file_handle.h"

namespace zor {

// Which file a name leads to: two names with equal identities are one
// file. The numbers mean something only to the system that gave them; they
// are compared and kept (a journal records the file it is about), never
// read.
struct file_identity {
    std::uint64_t volume = 0;
    std::uint64_t number = 0;

    bool operator==(const file_identity&) const = default;
};

// Whose a file is, as the system numbers its users: compared, put into
// words by owner_name, and checked against the user running zoredit.
struct file_owner {
    std::int64_t id = 0;

    bool operator==(const file_owner&) const = default;
};

// What a new file standing in for an old one is given so that nothing of
// the old one's access changes. Only hand_on_access reads it.
struct file_access {
    std::int64_t group = 0;
    std::uint32_t mode = 0;
};

struct file_facts {
    file_identity identity;
    entry_kind kind = entry_kind::file;
    std::int64_t size = 0;
    // Nanoseconds since the system's epoch. The change time is one no
    // program can set back.
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;
    file_owner owner;
    bool read_only = false;  // its owner took away its own right to write it
    std::uint64_t links = 1;
    file_access access;
};

// The facts of an open file, of the file a name leads to, and of the entry
// under a name itself (a symbolic link is not followed). 0, or the
// system's error number.
int facts_of_open_file(file_handle fd, file_facts& facts);
int facts_of_path(const std::string& path, file_facts& facts);
int facts_of_entry(const std::string& path, file_facts& facts);

// The user zoredit runs as (the effective one), and whether a file is that
// user's.
file_owner running_user();
bool is_mine(const file_facts& facts);
// Whether that user may give a file any owner (root): a file replaced by a
// new one then keeps its owner whoever it is.
bool running_as_superuser();
// Whether the running user may give a new file the group of `facts`.
bool running_user_in_group_of(const file_facts& facts);

// 0 when the system lets the running user write the file at `path` (the
// superuser always), else the error number it gives.
int write_permission_error(const std::string& path);

// Gives the new file `fd` what `like` had: its owner where the system lets
// us (else the file stays ours, and that is no failure) and its permissions.
// 0, or the error number of permissions that could not be set.
int hand_on_access(file_handle fd, const file_facts& like);
// Gives the new file `fd` the permissions any new file of this user's gets
// (the user's default for new files decides); 0 or the error number.
int give_usual_access(file_handle fd);
// Gives the new file `fd` the read and write permissions of `like`, and no
// more: a history file's, which nothing runs.
int hand_on_read_write_access(file_handle fd, const file_facts& like);
// The permission bits to create a file with that gets `like`'s read and
// write permissions (create_new_file's mode): on Windows, which keeps
// attributes instead, a file its owner may write.
std::uint32_t read_write_mode_of(const file_facts& like);

}  // namespace zor
