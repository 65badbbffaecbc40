#pragma once
// Every word the program says about what it did or why it did not: the
// entry's texts, and each failure (base/problem.h) and outcome of the
// batch commands, each with its line endings. A file error reads as the
// game's own did, "NAME: reason" and an empty line after it; every other
// message ends with exactly one line break.

#include <cstddef>
#include <string>
#include <string_view>

#include "base/printable_name.h"
#include "base/problem.h"
#include "operations/history_operations.h"
#include "operations/rules_import.h"
#include "operations/saved_games_apply.h"

namespace zor {

// A problem as one line, without its line break: "NAME: reason", or the
// sentence the file code made; the first line of one that takes several.
// A failure after its backup was made ends in the backup note. The
// editors' message boxes show the same line.
std::string problem_line(const problem& p);

// A problem as a batch command tells it, every line ended: a file error
// and an empty line; "Could not locate tables" and a line per hint; the
// first errors_shown errors of a rules text, one a line, and how many more.
std::string problem_words(const problem& p);

// More would scroll the first, which are often the cause of the rest, out
// of sight.
inline constexpr std::size_t errors_shown = 20;

// "Dumped to NAME", "Data written to NAME", "Exported to NAME", a line.
std::string dumped_words(std::string_view name);
std::string saved_words(std::string_view name);
std::string exported_words(std::string_view name);

// IMPORT: how many values changed, or that none did, and the backup note.
std::string import_words(const import_done& done);
// IMPORT stopped: the problem, and after a rules text's errors, that
// ZOR.EXE was not written.
std::string import_failure_words(const problem& p);

// APPLY, a saved game done: "NAME: 3 values changed" and the backup note,
// or "NAME: already matches ZOR.EXE".
std::string applied_words(const saved_game_applied& done);
// APPLY, a saved game not done: its line, one of the list (no empty line
// after it, so that the files of one APPLY stay one a line).
std::string apply_failure_words(const problem& p);

// HISTORY's listing, newest first: "3  2026-12-17 14:05  IMPORT C.TOML: 2
// values changed (ZOR.EXE is this version now)", a move as "-  TIME  UNDO
// to version 2 (...)"; or that no versions are kept.
std::string history_words(const history_listing& listing);
// UNDO, REDO, RESTORE: "NAME: back to version 2 (...); 3 values changed"
// and the backup note, or "NAME is version 2 (...) already".
std::string moved_words(const history_moved& moved);
// DIFF @N: the header lines and a line per difference, or nothing.
std::string version_comparison_words(const version_comparison& compared);
// The history could not keep a write's state: told on standard error,
// whether the write then goes on or not.
std::string history_warning_words(std::string_view why);

}  // namespace zor

namespace zor::messages {

inline constexpr std::string_view file_name_missing = "File name missing";

// A file parameter that names ZOR.EXE, on the command line or in the Saved
// Game item.
inline constexpr std::string_view game_program_refused = "Can not use ZOR.EXE for this parameter";

// RESTORE without "@N" after it.
inline constexpr std::string_view restore_needs_version =
    "RESTORE takes a version's number, as HISTORY lists them: zoredit RESTORE @2\n";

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
