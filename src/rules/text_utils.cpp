#include "rules/text_utils.h"

namespace zor {

void trim_trailing_spaces(std::string& text) {
    std::size_t len = text.size();
    while (len > 0 && text[len - 1] == ' ') --len;
    text.resize(len);
}

std::string to_upper_ascii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

}  // namespace zor
