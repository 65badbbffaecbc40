#pragma once
// How a file error reads: the file name, ": " and the system's text for
// the error number (or a text of ours in the same form).

#include <string>
#include <string_view>

namespace zor {

// "NAME: text" for an error number; EIO's text when the number is 0, so a
// failure never reads as "Success".
std::string file_error_text(std::string_view name, int error_number);
std::string file_error_text(std::string_view name, std::string_view text);

}  // namespace zor
