#pragma once
// Taking the command line apart: options (-C DIR, --help, ...), an
// optional rules offset, then optionally a command word from the one table
// of batch commands and its files.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zor {

enum class batch_command {
    none,
    dump,
    save,
    load,
    export_text,
    import_text,
    diff,
    apply,
    history,
    undo,
    redo,
    restore,
};

// What a command takes after its word.
enum class command_takes {
    one_file,           // a file it needs; the words after it are ignored
    files,              // every word after it is a file (APPLY, IMPORT), one at least
    optional_file,      // a saved game, or nothing for ZOR.EXE (HISTORY, UNDO, REDO)
    version_then_file,  // "@N" and, optionally, a saved game (RESTORE)
};

// What the command line needs to know of each command.
struct batch_command_entry {
    std::string_view word;  // matched ignoring case
    batch_command command;
    command_takes takes;
    bool dash_is_standard_output;  // "-" for its file sends its report down a pipe
    bool dash_is_standard_input;   // "-" for its file reads it from a pipe
    int trouble;                   // the exit status of a stop
};

// The entry of a command; none has an entry of its own, with an empty word.
const batch_command_entry& entry_of(batch_command command);

// What the options ask for besides a run.
// not_a_command: the word where a command word stands is none, and no
// offset either; refusal says so, unless the word names the game's folder.
enum class program_request { run, help, version, refused, not_a_command };

struct command_line {
    program_request request = program_request::run;
    // refused and not_a_command: the whole message for standard error,
    // line break included.
    std::string refusal;
    // -C DIR and --directory DIR, in their order: each one is changed into
    // before anything else, from the one before.
    std::vector<std::string> folders;
    // The words once the options are taken out: the offset, the command
    // word and the rest, as the history commands read them too.
    std::vector<std::string> words;
    // The word where a command is looked for, as typed; empty when there
    // is none.
    std::string command_word;

    std::int32_t rules_offset = -1;  // -1: no offset given
    batch_command command = batch_command::none;
    // RESTORE @N and DIFF @N (DIFF @-N: N versions back): N. 0 for a
    // RESTORE without a version, and for DIFF of a file.
    long version = 0;
    // As typed; each command looks them up (find_named_file). One, APPLY
    // and IMPORT excepted.
    std::vector<std::string> files;
    // Words after the file of a one-file command: the command runs, and
    // the user is told they were left out.
    std::vector<std::string> ignored_words;
    // EXPORT --changes [BASE] file: only the values that differ from BASE,
    // a version (@N, @-N: base_version) or a file (base_file); neither:
    // the game as zoredit first found it.
    bool changes = false;
    long base_version = 0;
    std::string base_file;
    // IMPORT --ignore-was: a value whose `was` ZOR.EXE holds as neither it
    // nor the new value is taken all the same.
    bool ignore_was = false;

    // A command word without the file it needs.
    bool file_name_missing() const {
        const command_takes takes = entry_of(command).takes;
        return command != batch_command::none && files.empty() &&
               (takes == command_takes::one_file || takes == command_takes::files);
    }
    // HISTORY, UNDO, REDO, RESTORE or DIFF @N: a command of the history.
    bool is_history_command() const {
        return command == batch_command::history || command == batch_command::undo ||
               command == batch_command::redo || command == batch_command::restore ||
               (command == batch_command::diff && version != 0);
    }
    // The report itself goes to standard output ("DUMP -", "EXPORT -"), so
    // messages must not.
    bool reports_to_standard_output() const {
        return entry_of(command).dash_is_standard_output && names_standard_stream();
    }
    // "-" for the file, where the command takes it for standard input or
    // output rather than as a file's name.
    bool names_standard_stream() const {
        const batch_command_entry& entry = entry_of(command);
        return (entry.dash_is_standard_output || entry.dash_is_standard_input) && !files.empty() &&
               files.front() == "-";
    }
};

// A decimal number the way the C library's conversion takes it: leading
// blanks and tabs, one sign, digits up to the first non-digit (none: 0).
// A value beyond 32 bits wraps modulo 2^32.
std::int32_t parse_offset(std::string_view text);

// args: the arguments after the program name. Options come before the
// command word; after it, only "-" (a file that stands for standard input
// or output), UNDO's --redo, EXPORT's --changes and IMPORT's --ignore-was
// begin with '-'. Any other word that does
// refuses the whole command line, as does -C without its folder, a word
// that is neither an offset nor a command where a command word may stand,
// and a second file after a command of the history; --help, -h and
// --version answer wherever they stand before such a word. Words past
// the file of DUMP, SAVE, LOAD, EXPORT and DIFF change nothing;
// they are listed in ignored_words.
command_line parse_command_line(const std::vector<std::string>& args);

// The command word a mistyped word most likely meant, in any case ("histroy"
// is HISTORY), or none when no command is that near.
std::optional<std::string_view> nearest_command_word(std::string_view word);

}  // namespace zor
