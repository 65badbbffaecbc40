/*
 * Builds the entries of a help box for one screen by walking the table of help lines and keeping
 * those whose condition holds. The actions of a kept line are looked up in the key tables, and the
 * keys found there are spelled out by name. The question and choice list functions describe their
 * screen with flags and pass the resulting entries to the box layout.
 */
#include "screen/help_keys.h"

namespace zor::screen {
namespace {

template <typename Action>
void add_bound_keys(std::string& text, std::span<const key_binding<Action>> keymap, Action action) {
    // The scan runs to the end, so an action bound to several keys lists them all, and an unbound
    // one adds nothing.
    for (const key_binding<Action>& binding : keymap) {
        if (binding.action != action) continue;
        // Tests the whole text so far, so the comma also falls between keys added by separate
        // calls: "Up", then "Up, Down".
        if (!text.empty()) text += ", ";
        if (binding.key == key_code::character) {
            text += static_cast<char>(binding.ch);
        } else {
            text += help_key_name(binding.key);
        }
    }
}

}  // namespace

std::string_view help_key_name(key_code key) {
    switch (key) {
        case key_code::enter:
            return "Enter";
        case key_code::escape:
            return "ESC";
        case key_code::tab:
            return "Tab";
        case key_code::back_tab:
            return "Shift-Tab";
        case key_code::up:
            return "Up";
        case key_code::down:
            return "Down";
        case key_code::left:
            return "Left";
        case key_code::right:
            return "Right";
        case key_code::page_up:
            return "PgUp";
        case key_code::page_down:
            return "PgDn";
        case key_code::home:
            return "Home";
        case key_code::end:
            return "End";
        case key_code::backspace:
            return "Backspace";
        case key_code::del:
            return "Del";
        case key_code::ctrl_home:
            return "Ctrl-Home";
        case key_code::ctrl_end:
            return "Ctrl-End";
        case key_code::ctrl_e:
            return "Ctrl-E";
        case key_code::ctrl_f:
            return "Ctrl-F";
        case key_code::ctrl_r:
            return "Ctrl-R";
        case key_code::ctrl_u:
            return "Ctrl-U";
        case key_code::f1:
            return "F1";
        case key_code::f2:
            return "F2";
        case key_code::f3:
            return "F3";
        case key_code::f10:
            return "F10";
        default:
            // A key newly bound in a key table needs a case above, or its name comes out empty.
            return "";
    }
}

std::string help_keys_text(const help_keys& keys, std::span<const key_binding<form_action>> form,
                           std::span<const key_binding<menu_action>> menu,
                           std::span<const key_binding<choice_action>> choice,
                           std::span<const key_binding<list_action>> list) {
    // A fixed text comes first and stands alone when all counts are 0. The loops stop at the
    // counts because array slots past them hold zero-valued actions the line never named.
    std::string text(keys.text);
    for (std::size_t i = 0; i < keys.form_count; ++i) add_bound_keys(text, form, keys.form[i]);
    for (std::size_t i = 0; i < keys.menu_count; ++i) add_bound_keys(text, menu, keys.menu[i]);
    for (std::size_t i = 0; i < keys.choice_count; ++i)
        add_bound_keys(text, choice, keys.choice[i]);
    for (std::size_t i = 0; i < keys.list_count; ++i) add_bound_keys(text, list, keys.list[i]);
    return text;
}

std::vector<help_entry> help_entries_for(const help_screen& screen) {
    return help_entries_for(screen, form_keys, menu_keys);
}

std::vector<help_entry> help_entries_for(const help_screen& screen,
                                         std::span<const key_binding<form_action>> form,
                                         std::span<const key_binding<menu_action>> menu) {
    std::vector<help_entry> entries;
    for (const help_line& line : help_lines_table) {
        // The choice and list tables are not passed on, so their lines use the default ones.
        if (line.holds(screen))
            entries.push_back({help_keys_text(line.keys, form, menu), line.what});
    }
    return entries;
}

std::vector<std::string> question_help_lines(bool escape_says_no) {
    help_screen screen;
    // With the other flags left false, three lines hold: yes, one of the two "no" lines, and the
    // help key.
    screen.question = true;
    screen.escape_says_no = escape_says_no;
    return help_box_lines(question_help_purpose, help_entries_for(screen));
}

std::vector<std::string> choice_list_help_lines() {
    help_screen screen;
    // This flag alone also rules out the form's lines, whose condition requires that no choice
    // list is open.
    screen.choice_list = true;
    return help_box_lines(choice_list_help_purpose, help_entries_for(screen));
}

}  // namespace zor::screen
