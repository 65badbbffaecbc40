#pragma once
// The texts that forms show on the description line.

#include <string>
#include <string_view>

namespace zor::screen {

constexpr std::string_view form_refused_text = "Field value is too large or small";
// The refusal followed by what the field takes, in brackets.
inline std::string refusal_text(std::string_view allowed) {
    std::string text(form_refused_text);
    if (!allowed.empty()) text.append(" (").append(allowed).append(")");
    return text;
}
constexpr std::string_view form_no_choices_text = "No choices available";
constexpr std::string_view form_full_text = "The field takes no more characters";
constexpr std::string_view form_exit_question = "Do you want to exit this form [y/n] ?";
constexpr std::string_view form_quit_question = "Do you want to quit this form [y/n] ?";
constexpr std::string_view choice_list_hint =
    "Cursor keys scroll, <ENTER> selects and <ESC> exits choice menu";

// The status window under an editor form.
constexpr std::string_view status_save_hint = "Press the F10 key to save";
// Where F10 writes straight into a file, the file's name follows.
constexpr std::string_view status_save_into_hint = "Press the F10 key to save into ";
constexpr std::string_view status_ignore_hint = "Press the ESC key to ignore changes";

}  // namespace zor::screen
