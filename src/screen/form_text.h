#pragma once
// Text rules of form fields: what a picture position takes, how a value is
// shown in a field of fixed width, and how a numeric field's text is read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zor::screen {

// Picture characters: 'X' takes any printable character, 'U' a digit or a blank.
constexpr char picture_any = 'X';
constexpr char picture_digit = 'U';

bool picture_allows(char picture, char32_t ch);

// The text cut or padded with blanks to exactly `width` characters.
std::string fit_to_width(std::string_view text, std::size_t width);

// A numeric field's text: the value left-aligned and padded with blanks.
// A value that the width cannot hold (or a negative one, which no 'U'
// picture can hold) is shown as '*' in every position, never cut: a cut
// value would look like another number.
struct number_text {
    std::string text;
    bool fits = true;
};
number_text format_number(std::int16_t value, std::size_t width);

// The value of a numeric field's text: its digits read in order, blanks
// skipped ("1 5" is 15, all blanks is 0). Saturates at 32767.
std::int16_t parse_number(std::string_view text);
// The same for a text that holds only digits and blanks; none for any
// other (the stars of a value too wide to show).
std::optional<std::int16_t> parse_digits(std::string_view text);

// The text without the blanks at its end.
std::string_view without_trailing_blanks(std::string_view text);

// Where End puts the cursor: just after the last non-blank character, but
// never past the field's last position. 0 for an empty field.
std::size_t end_of_text(std::string_view text);

}  // namespace zor::screen
