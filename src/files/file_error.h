#pragma once
// How a file error reads: the file name, ": " and the system's text for
// the error number (or a text of ours in the same form).

#include <ostream>
#include <string>
#include <string_view>

namespace zor {

// "NAME: text" for an error number; EIO's text when the number is 0, so a
// failure never reads as "Success".
std::string file_error_text(std::string_view name, int error_number);
std::string file_error_text(std::string_view name, std::string_view text);

// A report (report.h) as a batch command tells it: a line of its own, then
// the empty line that follows every error printed there.
void print_report(std::ostream& out, std::string_view message);

// A file error printed by print_report.
void print_file_error(std::ostream& out, std::string_view name, int error_number);
void print_file_error(std::ostream& out, std::string_view name, std::string_view text);

}  // namespace zor
