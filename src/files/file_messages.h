#pragma once
// The texts of file errors and batch results. Plain constants: standard
// output and the message boxes both take them from here.

#include <string_view>

namespace zor::messages {

// A file parameter that names ZOR.EXE, on the command line or in the Saved
// Game item.
inline constexpr std::string_view game_program_refused = "Can not use ZOR.EXE for this parameter\n";

// Follows "ZOR.EXE: " like a system error text.
inline constexpr std::string_view region_cut_short = "rules region is cut short";

// Batch commands (standard output); the file name follows, then "\n".
inline constexpr std::string_view dumped_to = "Dumped to ";
inline constexpr std::string_view data_written_to = "Data written to ";
// Follows "NAME: " when LOAD is given a file that does not begin as the
// rules region does.
inline constexpr std::string_view not_rules_data =
    "not a rules data file (it does not begin with the rules region)";
// A line of its own after a batch command that changed ZOR.EXE or a saved
// game for the first time: "Backup of ZOR.EXE written to ZOR.BAK".
inline constexpr std::string_view backup_of = "Backup of ";
inline constexpr std::string_view backup_written_to = " written to ";

}  // namespace zor::messages
