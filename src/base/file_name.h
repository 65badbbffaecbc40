#pragma once
// One file's name, from the command line to the message that names it: as
// the user typed it, where it was found on disk, and the folder messages
// see it from. It stays unescaped all the way; the shell escapes it where
// it prints it (printable_name), once.

#include <string>
#include <string_view>

namespace zor {

struct file_name {
    // As the user typed it, from the folder zoredit works in (after -C); a
    // name zoredit made itself (a backup's, the history's) stands here too.
    std::string typed;
    // Where it is on disk: the typed name when something stands under it
    // or nothing does (a new file); else the one entry of its folder whose
    // name matches it ignoring case. Empty when several do and none matches
    // exactly: then nothing is used.
    std::string path;
    // With -C: the folders from the one zoredit was started in to the one
    // it works in, as one path ("game2", "a/../b"); empty without -C.
    std::string start;

    file_name() = default;
    // A name as it stands on disk, typed and found alike: one zoredit made,
    // or one a lookup has found.
    file_name(std::string name) : typed(name), path(std::move(name)) {}  // NOLINT: a name is one
    file_name(const char* name) : file_name(std::string(name)) {}        // NOLINT

    // The name messages use, from the folder zoredit works in: as it is on
    // disk, as typed when none was found.
    const std::string& on_disk() const { return path.empty() ? typed : path; }
    // As the user finds it from the folder zoredit was started in:
    // "game2/ZOR.EXE" for ZOR.EXE after -C game2, "mod.toml" for
    // ../mod.toml. An absolute name stays as it is, and every name without
    // -C.
    std::string shown() const { return seen_from(start, on_disk()); }
    // Another entry of the same folder ("ZOR.BAK" beside "game/ZOR.EXE"),
    // named from where this one is named.
    file_name beside(const std::string& entry) const;

    bool empty() const { return typed.empty() && path.empty(); }

    // `name`, from the folder zoredit works in, as seen from `start`.
    static std::string seen_from(std::string_view start, std::string_view name);

    // A name equals the text messages name it by (before escaping). A
    // friend, so that only a file_name brings it in.
    friend bool operator==(const file_name& name, std::string_view text) {
        return std::string_view(name.shown()) == text;
    }
};

}  // namespace zor
