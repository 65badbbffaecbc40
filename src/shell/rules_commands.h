#pragma once
// EXPORT, IMPORT, DIFF and APPLY: the batch commands that share rules as
// text and bring them into saved games. They take the optional offset
// first, as DUMP, SAVE and LOAD do; APPLY takes any number of files.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zor {

// Runs the command when args name one of the four and returns its exit
// status; nullopt when they name none, for the other commands to be
// tried. Words it leaves unused are named on err.
std::optional<int> run_rules_command(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err);

}  // namespace zor
