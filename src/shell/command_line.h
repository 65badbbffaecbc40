#pragma once
// Taking the command line apart: an optional rules offset, then optionally
// DUMP, SAVE or LOAD and a file name.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zor {

enum class batch_command { none, dump, save, load };

// Why the command line ends the program before ZOR.EXE is opened.
enum class command_line_stop { none, file_name_missing, game_program_named };

struct command_line {
    std::int32_t rules_offset = -1;  // -1: no offset given
    batch_command command = batch_command::none;
    std::string file_name;  // as typed; the command looks it up (find_named_file)
    command_line_stop stop = command_line_stop::none;
    // Words after the file name of a batch command: the command runs, and
    // the user is told they were left out.
    std::vector<std::string> ignored_words;
    // Set when words follow one that is neither an offset nor a command
    // word, so that a command the user meant is not run: why, in a
    // sentence the editor shows before its menu.
    std::string not_run_reason;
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
