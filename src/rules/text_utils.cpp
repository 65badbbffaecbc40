/*
 * Counts back over trailing spaces, then shortens the string once, in place.
 */
#include "rules/text_utils.h"

namespace zor {

void trim_trailing_spaces(std::string& text) {
    std::size_t len = text.size();
    while (len > 0 && text[len - 1] == ' ') --len;
    text.resize(len);
}

}  // namespace zor
