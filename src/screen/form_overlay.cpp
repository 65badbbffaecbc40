/*
 * Turns keys into replies for two overlays of a form. Both draw through help_box, which opens on
 * construction and leaves the surface when closed or destroyed, so question_overlay shows and
 * hides its help by filling and emptying an optional. The form goes by the reply to keep or end
 * the overlay.
 */
#include "screen/form_overlay.h"

#include "screen/help_keys.h"
#include "screen/question_keys.h"

namespace zor::screen {

help_overlay::help_overlay(form_surface& surface, const std::vector<std::string>& lines,
                           std::size_t screen_height, std::size_t screen_width)
    : box_(surface, lines, screen_height, screen_width) {}

key_reply help_overlay::handle_key(const key_event& /*key*/) { return key_reply::close; }

void help_overlay::close() { box_.close(); }

question_overlay::question_overlay(form_surface& surface, std::size_t screen_height,
                                   std::size_t screen_width)
    : surface_(surface), screen_height_(screen_height), screen_width_(screen_width) {}

key_reply question_overlay::handle_key(const key_event& key) {
    // Comes before the choice is read: with help open, a y would otherwise answer the question
    // too.
    if (help_) {
        help_.reset();  // the key closes the help box and does nothing more
        return key_reply::handled;
    }
    if (key.code == key_code::f1) {
        help_.emplace(surface_, question_help_lines(false), screen_height_, screen_width_);
        return key_reply::handled;
    }
    const std::optional<char32_t> choice = choice_of(key);
    if (!choice) return key_reply::handled;
    if (*choice == yes_choice) return key_reply::result;
    if (*choice == no_choice) return key_reply::close;
    return key_reply::refused;
}

void question_overlay::close() { help_.reset(); }

}  // namespace zor::screen
