#include "screen/form_overlay.h"

#include "base/ascii_case.h"

namespace zor::screen {

help_overlay::help_overlay(form_surface& surface, const std::vector<std::string>& lines,
                           std::size_t screen_height, std::size_t screen_width)
    : box_(surface, lines, screen_height, screen_width) {}

key_reply help_overlay::handle_key(const key_event& /*key*/) { return key_reply::close; }

void help_overlay::close() { box_.close(); }

key_reply question_overlay::handle_key(const key_event& key) {
    if (key.is_mouse()) return key_reply::handled;
    if (key.code == key_code::character) {
        const char32_t answer = to_lower_ascii(key.ch);
        if (answer == U'y') return key_reply::result;
        if (answer == U'n') return key_reply::close;
    }
    return key_reply::refused;
}

}  // namespace zor::screen
