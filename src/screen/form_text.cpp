/*
 * Converts between values and fixed-width field text. parse_number undoes format_number by
 * skipping whatever is not a digit, so padding does no harm but stars would read as 0;
 * parse_digits therefore turns such text away before it calls parse_number.
 */
#include "screen/form_text.h"

#include <charconv>

namespace zor::screen {

bool picture_allows(char picture, char32_t ch) {
    if (picture == picture_digit) return ch == U' ' || (ch >= U'0' && ch <= U'9');
    // Fields hold one byte per position; keep to printable ASCII.
    return ch >= 0x20 && ch <= 0x7E;
}

std::string fit_to_width(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

number_text format_number(std::int16_t value, std::size_t width) {
    // The longest value, -32768, takes 6 characters.
    char digits[8]{};
    auto [end, ec] = std::to_chars(std::begin(digits), std::end(digits), value);
    std::string_view text(digits, static_cast<std::size_t>(end - digits));
    if (ec != std::errc{} || value < 0 || text.size() > width)
        return {std::string(width, '*'), false};
    return {fit_to_width(text, width), true};
}

std::int16_t parse_number(std::string_view text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        value = value * 10 + (c - '0');
        // Checked after each digit, so value never passes 327679 and a long text cannot overflow
        // it.
        if (value > 32767) return 32767;
    }
    return static_cast<std::int16_t>(value);
}

std::optional<std::int16_t> parse_digits(std::string_view text) {
    if (text.find_first_not_of("0123456789 ") != std::string_view::npos) return std::nullopt;
    return parse_number(text);
}

// In a field 5 wide, "ab" gives 2, while a full "abcde" gives 4, its last position.
std::size_t end_of_text(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    if (end == std::string_view::npos) return 0;
    return end + 1 < text.size() ? end + 1 : end;
}

std::string_view without_trailing_blanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

}  // namespace zor::screen
