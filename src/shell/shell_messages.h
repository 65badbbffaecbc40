#pragma once
// The texts the program's entry prints on standard output.

#include <string>
#include <string_view>

#include "base/printable_name.h"

namespace zor::messages {

inline constexpr std::string_view file_name_missing = "File name missing";

// The editor started without a terminal to draw on.
inline constexpr std::string_view terminal_needed =
    "zoredit: the editor needs a terminal; run it in one, or use a batch command (zoredit --help "
    "lists them)\n";

// A word the command line did not use, told on standard error; escaped,
// since a word can carry anything, terminal controls included.
inline std::string ignoring_word(std::string_view word) {
    return "zoredit: ignoring '" + printable_name(word) + "'\n";
}

// A word that begins with '-' and is none of the options, told on standard
// error.
inline std::string unknown_option(std::string_view word) {
    return "zoredit: unknown option '" + printable_name(word) +
           "' (zoredit --help lists the commands)\n";
}

// -C or --directory last on the line.
inline std::string folder_missing(std::string_view option) {
    return "zoredit: " + std::string(option) +
           " needs the name of a folder after it (zoredit --help lists the commands)\n";
}

// The folder of -C that could not be changed into, and the system's reason.
inline std::string cannot_use_folder(std::string_view folder, std::string_view reason) {
    return "zoredit: cannot use folder '" + printable_name(folder) + "': " + std::string(reason) +
           "\n";
}

// A folder's name as a shell takes it: as it is when it holds only
// letters, digits and . / _ - + , : @ %, else in single quotes.
inline std::string shell_word(std::string_view name) {
    const bool plain = !name.empty() && name.find_first_not_of(
                                            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "0123456789./_-+,:@%") == std::string_view::npos;
    if (plain) return std::string(name);
    std::string quoted = "'";
    for (const char c : printable_name(name))
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// ZOR.EXE is not in the current folder but in the one the user named.
inline std::string run_in_game_folder(std::string_view folder) {
    return "run zoredit in the game's folder: zoredit -C " + shell_word(folder) + "\n";
}

}  // namespace zor::messages
