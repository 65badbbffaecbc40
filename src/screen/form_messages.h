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
// What undo, redo and revert did, "undone: Thornguard Atk 6 -> 0", or
// why they could not.
constexpr std::string_view form_undone_verb = "undone";
constexpr std::string_view form_redone_verb = "redone";
constexpr std::string_view form_reverted_verb = "reverted";
constexpr std::string_view form_nothing_to_undo_text = "nothing to undo";
constexpr std::string_view form_nothing_to_redo_text = "nothing to redo";
constexpr std::string_view form_nothing_to_revert_text =
    "nothing to revert: the field holds the value in the file";
constexpr std::string_view form_no_file_value_text =
    "nothing to revert: the field has no value in a file";
// Finding a record by its name.
constexpr std::string_view find_prompt_label = "Find a name (Enter finds, ESC cancels): ";
constexpr std::size_t find_text_limit = 30;
constexpr std::string_view find_no_names_text = "nothing to find: this form shows no names";
constexpr std::string_view find_nothing_yet_text = "nothing to find yet: Ctrl-F asks for a name";
// find "thorn": Thornguard, with " (from the top)" when the search went
// on from the first record; find "thorn": not found.
inline std::string find_result_text(std::string_view wanted, std::string_view found, bool wrapped) {
    std::string text = "find \"" + std::string(wanted) + "\": ";
    if (found.empty()) return text + "not found";
    text += found;
    if (wrapped) text += " (from the top)";
    return text;
}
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
