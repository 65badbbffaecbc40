#include "screen/form_overlay.h"

#include "screen/question_keys.h"

namespace zor::screen {

help_overlay::help_overlay(form_surface& surface, const std::vector<std::string>& lines,
                           std::size_t screen_height, std::size_t screen_width)
    : box_(surface, lines, screen_height, screen_width) {}

key_reply help_overlay::handle_key(const key_event& /*key*/) { return key_reply::close; }

void help_overlay::close() { box_.close(); }

key_reply question_overlay::handle_key(const key_event& key) {
    const std::optional<char32_t> choice = choice_of(key);
    if (!choice) return key_reply::handled;
    if (*choice == yes_choice) return key_reply::result;
    if (*choice == no_choice) return key_reply::close;
    return key_reply::refused;
}

}  // namespace zor::screen
