/*
 * Puts together the text of a file error: the error-number form gets the system's words and hands
 * them to the form that escapes the name.
 */
#include "files/file_error.h"

#include <cerrno>
#include <cstring>

#include "base/printable_name.h"

namespace zor {

std::string file_error_text(std::string_view name, std::string_view text) {
    std::string line = printable_name(name);
    line += ": ";
    line += text;
    return line;
}

std::string file_error_text(std::string_view name, int error_number) {
    return file_error_text(name, std::strerror(error_number != 0 ? error_number : EIO));
}

}  // namespace zor
