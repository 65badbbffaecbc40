/*
 * Both basic edits test the picture before they copy the text, so a refused key changes nothing,
 * and an accepted one returns a changed copy. Backspace is the delete key applied one position to
 * the left.
 */
#include "screen/form_field_edit.h"

#include "screen/form_text.h"

namespace zor::screen {

std::optional<field_edit> type_over(std::string_view text, std::string_view picture,
                                    std::size_t cursor, char32_t ch) {
    if (cursor >= picture.size() || !picture_allows(picture[cursor], ch)) return std::nullopt;
    field_edit edit{std::string(text), cursor};
    edit.text[cursor] = static_cast<char>(ch);
    ++edit.cursor;
    return edit;
}

std::optional<field_edit> delete_under(std::string_view text, std::string_view picture,
                                       std::size_t cursor) {
    if (cursor >= picture.size()) return std::nullopt;  // nothing under a cursor past the end
    // Each character is tested against the position it would move to: in a picture of 4 with the
    // cursor at 1, characters 2 and 3 are tried on positions 1 and 2. The text must be as long as
    // the picture.
    for (std::size_t i = cursor; i + 1 < picture.size(); ++i) {
        if (!picture_allows(picture[i], static_cast<unsigned char>(text[i + 1]))) {
            return std::nullopt;
        }
    }
    field_edit edit{std::string(text), cursor};
    edit.text.erase(cursor, 1);
    edit.text.push_back(' ');
    return edit;
}

std::optional<field_edit> delete_before(std::string_view text, std::string_view picture,
                                        std::size_t cursor) {
    if (cursor == 0) return std::nullopt;
    return delete_under(text, picture, cursor - 1);
}

}  // namespace zor::screen
