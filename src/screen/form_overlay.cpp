#include "screen/form_overlay.h"

#include "base/ascii_case.h"
#include "screen/form_text.h"
#include "screen/help_box.h"

namespace zor::screen {

help_overlay::help_overlay(form_surface& surface, const std::vector<std::string>& lines,
                           std::size_t screen_height, std::size_t screen_width)
    : surface_(surface) {
    const screen_box box = help_box_place(lines, screen_height, screen_width);
    surface_.open_text_box(box);
    for (std::size_t i = 0;
         i < lines.size() && i + box_border < static_cast<std::size_t>(box.height); ++i) {
        surface_.put_text_box_row(i, fit_to_width(" " + lines[i], box.width - box_border));
    }
}

key_reply help_overlay::handle_key(const key_event& /*key*/) { return key_reply::close; }

void help_overlay::close() { surface_.close_text_box(); }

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
