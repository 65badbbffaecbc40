#pragma once
// Editing the text of one field in overwrite mode, the way the form types:
// the text keeps its width, and no key may leave a character on a
// position whose picture (form_text.h) does not take it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zor::screen {

// A field's text after a key, with where the cursor stands in it.
struct field_edit {
    std::string text;
    std::size_t cursor = 0;
};

// The character replaces the one under the cursor, and the cursor moves on,
// from the last position to just after it: the field is then full. nullopt:
// the picture there refuses it, or the field is full.
std::optional<field_edit> type_over(std::string_view text, std::string_view picture,
                                    std::size_t cursor, char32_t ch);

// Removes the character at the cursor; the rest moves left and a blank
// comes in at the end. nullopt when a character would land on a position
// that does not take it.
std::optional<field_edit> delete_under(std::string_view text, std::string_view picture,
                                       std::size_t cursor);

// Backspace: the cursor steps left and the character there goes as with
// delete_under. nullopt at the first position or when that is refused.
std::optional<field_edit> delete_before(std::string_view text, std::string_view picture,
                                        std::size_t cursor);

}  // namespace zor::screen
