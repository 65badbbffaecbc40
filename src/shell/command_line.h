#pragma once
// Taking the command line apart: an optional rules offset, then optionally
// a command word from the one table of batch commands and its files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zor {

enum class batch_command { none, dump, save, load, export_text, import_text, diff, apply };

// What the command line needs to know of each batch command.
struct batch_command_entry {
    std::string_view word;  // matched ignoring case
    batch_command command;
    bool many_files;  // every word after it is a file (APPLY); else one, and the rest is ignored
    bool dash_is_standard_output;  // "-" for its file sends its report down a pipe
    int trouble;                   // the exit status of a stop
};

// The entry of a command; none has an entry of its own, with an empty word.
const batch_command_entry& entry_of(batch_command command);

struct command_line {
    std::int32_t rules_offset = -1;  // -1: no offset given
    batch_command command = batch_command::none;
    // As typed; each command looks them up (find_named_file). One, APPLY
    // excepted.
    std::vector<std::string> files;
    // Words after the file of a one-file command: the command runs, and
    // the user is told they were left out.
    std::vector<std::string> ignored_words;
    // Set when words follow one that is neither an offset nor a command
    // word, so that a command the user meant is not run: why, in a
    // sentence the editor shows before its menu.
    std::string not_run_reason;

    // A command word without the file it needs.
    bool file_name_missing() const { return command != batch_command::none && files.empty(); }
    // The report itself goes to standard output ("DUMP -", "EXPORT -"), so
    // messages must not.
    bool reports_to_standard_output() const {
        return entry_of(command).dash_is_standard_output && !files.empty() && files.front() == "-";
    }
};

// A decimal number the way the C library's conversion takes it: leading
// blanks and tabs, one sign, digits up to the first non-digit (none: 0).
// A value beyond 32 bits wraps modulo 2^32.
std::int32_t parse_offset(std::string_view text);

// args: the arguments after the program name. Words past those the command
// line uses change nothing; they are listed in ignored_words or explained
// in not_run_reason.
command_line parse_command_line(const std::vector<std::string>& args);

}  // namespace zor
