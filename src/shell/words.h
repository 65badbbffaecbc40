#pragma once
// Every word the program says about what it did or why it did not: the
// entry's texts, and each failure (base/problem.h) and outcome of the
// batch commands, each with its line endings. A file error reads as the
// game's own did, "NAME: reason" and an empty line after it; every other
// message ends with exactly one line break.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_name.h"
#include "base/printable_name.h"
#include "base/problem.h"
#include "files/journal_recovery.h"
#include "operations/game_update.h"
#include "operations/history_operations.h"
#include "operations/rules_changes.h"
#include "operations/rules_compare.h"
#include "operations/rules_import.h"
#include "operations/saved_game_units.h"
#include "operations/saved_games_apply.h"
#include "rules/rules_differences.h"
#include "rules/rules_region.h"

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

// A rules text's error, "FILE:LINE: units "Thornguard": atk 120 is above
// 99" (a syntax error's place "FILE:LINE:COLUMN:"), and a conflict,
// "B.TOML:3: units "Thornguard" atk 7 conflicts with A.TOML:2: atk 6" or
// "... atk 7 (was 0) conflicts with ZOR.EXE: atk 5"; without line breaks.
std::string rules_text_error_line(const rules_text_error& e);
std::string rules_text_conflict_line(const rules_text_conflict& c);

// More would scroll the first, which are often the cause of the rest, out
// of sight.
inline constexpr std::size_t errors_shown = 20;

// DIFF: the header lines ("--- ZOR.EXE (now)", "+++ mod.toml", the saved
// game's side first) and a line per difference, or nothing.
std::string comparison_words(const rules_comparison& compared, const file_name& program);

// The folders of -C, in their order, as one path (file_name::start).
std::string start_of(const std::vector<std::string>& folders);
// A file's name as the user finds it from the folder zoredit was started
// in, when -C moved it into folders: "game2/ZOR.EXE" for ZOR.EXE after
// -C game2, "mod.toml" for ../mod.toml. An absolute name stays as it is,
// and every name when there is no -C.
std::string shown_from_start(const std::vector<std::string>& folders, std::string_view name);
// The name, to be shown so.
file_name from_start(const std::vector<std::string>& folders, file_name name);
// The problem with its file and history to be named so (standard input is
// read from no folder).
problem from_start(const std::vector<std::string>& folders, problem p);
// The report with the journal and its file named so.
recovery_report from_start(const std::vector<std::string>& folders, recovery_report r);

// What a start found of a write that was cut off, and did: "GAME.DAT: a
// write that was cut off has been undone; the file is as it was before
// it", without a line break.
std::string recovery_words(const recovery_report& r);

// "Dumped to NAME", "Data written to NAME", "Exported to NAME", a line.
std::string dumped_words(const file_name& name);
std::string saved_words(const file_name& name);
std::string exported_words(const file_name& name);

// What the user is told once a write made a backup (on the description
// line, or as a line of its own after a batch command): "Backup of ZOR.EXE
// written to ZOR.BAK". The backup stands beside the file, so it is named
// from the file's folder: a bare name could point at another folder's
// backup, the one a user would then copy back.
std::string backup_note(const file_name& name, const std::string& backup);

// EXPORT --changes: the file written, how many values differ and from
// what ("Exported to mod.toml: 2 values in 2 records differ from ZOR.BAK").
std::string changes_exported_words(const changes_exported& done);

// IMPORT: how many values changed, or that none did, and the backup note.
// `program` is ZOR.EXE's name as messages name it, here and below.
std::string import_words(const import_done& done, const file_name& program = game_program_name);
// IMPORT stopped: the problem, and after a rules text's errors, that
// ZOR.EXE was not written.
std::string import_failure_words(const problem& p, const file_name& program = game_program_name);

// APPLY, a saved game done: "NAME: 3 values changed" and the backup note,
// or "NAME: already matches ZOR.EXE".
std::string applied_words(const saved_game_applied& done,
                          const file_name& program = game_program_name);
// APPLY, a saved game not done: its line, one of the list (no empty line
// after it, so that the files of one APPLY stay one a line).
std::string apply_failure_words(const problem& p);

// On the description line after a successful Update, until the next key,
// after ZOR.EXE's name: "ZOR.EXE updated".
inline constexpr std::string_view update_done_words = " updated";
// The same when ZOR.EXE held every byte already and was left as it was.
inline constexpr std::string_view update_unneeded_words =
    " already holds these rules; nothing was written";

// Update done, for the description line: ZOR.EXE's name (`program`, as
// messages name it) and update_done_words or update_unneeded_words, and
// ". " and the backup note.
std::string update_note(const update_done& done, const file_name& program = game_program_name);

// On the main menu while the editors hold values ZOR.EXE does not: "3
// values changed in 2 records; Update writes them, F3 lists them" (the key
// as the menu's key table binds it); empty when none wait.
std::string pending_changes_words(const changes_count& count);

// The Saved Game item's F10 done, for the foot of the menu, a line each:
// "ZORIL0.SVE updated: 3 values in 2 units" or "ZORIL0.SVE already holds
// these values; nothing was written", and the backup note when the write
// made the backup.
std::vector<std::string> saved_units_note(const units_saved& saved);

// HISTORY's listing, newest first: "3  2026-12-17 14:05  IMPORT C.TOML: 2
// values changed (ZOR.EXE is this version now)", a move as "-  TIME  UNDO
// to version 2 (...)"; or that no versions are kept.
std::string history_words(const history_listing& listing);
// UNDO, REDO, RESTORE: "NAME: back to version 2 (...); 3 values changed"
// and the backup note, or "NAME is version 2 (...) already".
std::string moved_words(const history_moved& moved);
// DIFF @N: the header lines and a line per difference, or nothing.
std::string version_comparison_words(const version_comparison& compared,
                                     const file_name& program = game_program_name);
// The history could not keep a write's state: told on standard error,
// whether the write then goes on or not.
std::string history_warning_words(const problem& why);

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

// curses could not start on the terminal TERM names (none: TERM is not
// set), with what the user can do next.
inline std::string unusable_terminal(const std::optional<std::string>& term) {
    if (!term || term->empty()) {
        return std::string("zoredit: TERM is ") + (term ? "empty" : "not set") +
               ", so the editor cannot tell which terminal it runs in; set it to the "
               "terminal's name (export TERM=xterm-256color, say), or use a batch command "
               "(zoredit --help lists them)\n";
    }
    return "zoredit: cannot use this terminal (TERM=" + printable_name(*term) +
           "): the terminal database has no entry of that name that can move the cursor; "
           "install the terminal's terminfo entry (Debian's ncurses-term package holds most) "
           "or set TERM to a terminal it knows (export TERM=xterm-256color, say)\n";
}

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

// Where a command word may stand, a word that is none and no offset either.
inline std::string not_a_command(std::string_view word, std::optional<std::string_view> meant) {
    std::string text = "zoredit: '" + printable_name(word) + "' is not a command";
    if (meant) text += "; did you mean " + std::string(*meant) + "?";
    return text + " (zoredit --help lists them)\n";
}

// A number where the offset stands that is no offset.
inline constexpr std::string_view offsets_are_decimal = "offsets are decimal numbers";
inline constexpr std::string_view offsets_are_positive = "offsets are 1 or more";
inline std::string not_an_offset(std::string_view word, std::string_view why) {
    return "zoredit: '" + printable_name(word) + "' is not an offset: " + std::string(why) +
           " (zoredit --help lists the commands)\n";
}

// A second file after HISTORY, UNDO, REDO, RESTORE @N or DIFF @N.
inline std::string one_word_too_many(std::string_view command, std::string_view word) {
    return "zoredit: " + std::string(command) + " takes one saved game at most; '" +
           printable_name(word) + "' is one word too many\n";
}

// IMPORT - ... -: standard input can be read once.
inline std::string standard_input_twice(std::string_view command) {
    return "zoredit: " + std::string(command) +
           " reads standard input once; '-' may stand only once among its files\n";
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

// No ZOR.EXE where zoredit runs, and no folder below it that holds one.
inline constexpr std::string_view game_folder_unknown =
    "run zoredit in the game's folder, the one that holds ZOR.EXE: cd there, or zoredit -C "
    "FOLDER\n";

// ZOR.EXE is not in the current folder but in the one the user named.
inline std::string run_in_game_folder(std::string_view folder) {
    return "run zoredit in the game's folder: zoredit -C " + shell_word(folder) + "\n";
}

}  // namespace zor::messages
