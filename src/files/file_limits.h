#pragma once
// How large a file zoredit takes. The game program is well under a
// megabyte, a saved game a few kilobytes and a rules text some tens of
// them; a file far larger is none of these, and reading it whole (the
// rules search looks through all of ZOR.EXE) would take the memory and the
// time of its size. So every file is measured before it is read, and none
// larger than this is read whole or searched: 16 MiB, which a search for
// rules that are not there goes through in about a second.

#include <cstdint>
#include <string>
#include <string_view>

namespace zor {

constexpr std::int64_t largest_file_taken = std::int64_t{16} * 1024 * 1024;

// What the user is told, after "NAME: ", of a file above the limit:
// "too large to be a saved game (107374182400 bytes)". `what` says what the
// file was to be.
inline std::string too_large_text(std::string_view what, std::int64_t size) {
    std::string text = "too large to be ";
    text += what;
    text += " (" + std::to_string(size) + " bytes)";
    return text;
}

// The same for standard input, whose size is known only once the limit is
// passed: "too large to be a rules text (more than 16777216 bytes)".
inline std::string too_large_input_text(std::string_view what) {
    std::string text = "too large to be ";
    text += what;
    text += " (more than " + std::to_string(largest_file_taken) + " bytes)";
    return text;
}

// What the files were to be, for too_large_text.
namespace file_kinds {
inline constexpr std::string_view game_program = "a game program";
inline constexpr std::string_view saved_game = "a saved game";
inline constexpr std::string_view rules_text = "a rules text";
inline constexpr std::string_view rules_data = "a rules data file";
inline constexpr std::string_view any_rules =
    "a rules text, a rules data file, a game program or a saved game";
}  // namespace file_kinds

}  // namespace zor
