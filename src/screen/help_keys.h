#pragma once
// What a help box (F1) lists: one table of every key and mark a screen may
// have, each line with the condition under which it holds. A screen says
// what it offers (help_screen) and gets the lines that hold there, so the
// help never names a key that does nothing where F1 was pressed. A line
// names the actions it tells of; their keys are read from the key tables
// (form_keys.h, menu_keys.h), so a key bound there shows here.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/form_keys.h"
#include "screen/help_box.h"
#include "screen/menu_keys.h"

namespace zor::screen {

// What the screen F1 was pressed on offers.
struct help_screen {
    bool menu = false;            // a menu of items to run (the other fields are a form's)
    bool fields = false;          // fields the cursor enters
    bool several_fields = false;  // the cursor can go from one field to another
    bool records = false;         // a scrolling list of records, one per row
    bool choices = false;         // a field with a list of choices (F2)
    bool numbers = false;         // number fields, which show a too wide value as stars
    bool change_marks = false;    // values that differ from the file's are drawn apart
    bool ask_on_exit = false;     // F10 asks before the form ends
    bool ask_on_quit = false;     // ESC asks before the form ends
    bool enter_accepts = false;   // Enter in the last field ends the form as F10 does
};

// The keys of a help line: those the key tables bind to its actions, in
// the order of the actions and, for one action, of the table; or a text
// for keys that no table holds ("a letter").
struct help_keys {
    std::string_view text{};
    std::array<form_action, 3> form{};
    std::size_t form_count = 0;
    std::array<menu_action, 1> menu{};
    std::size_t menu_count = 0;
};

constexpr help_keys named_keys(std::string_view text) { return {text}; }
template <typename... More>
constexpr help_keys keys_of(form_action first, More... more) {
    return {{}, {first, more...}, 1 + sizeof...(More)};
}
constexpr help_keys keys_of(menu_action action) { return {{}, {}, 0, {action}, 1}; }

struct help_line {
    help_keys keys;
    std::string_view what;
    bool (*holds)(const help_screen& screen);
};

namespace help_when {
constexpr bool menu(const help_screen& s) { return s.menu; }
constexpr bool form(const help_screen& s) { return !s.menu; }
constexpr bool fields(const help_screen& s) { return s.fields; }
constexpr bool records(const help_screen& s) { return s.records; }
}  // namespace help_when

// In the order the help box shows them: keys first, then the marks.
inline constexpr help_line help_lines_table[] = {
    {keys_of(menu_action::previous), "previous item", help_when::menu},
    {keys_of(menu_action::next), "next item", help_when::menu},
    {keys_of(menu_action::first), "first item", help_when::menu},
    {keys_of(menu_action::last), "last item", help_when::menu},
    {keys_of(menu_action::choose), "run the item", help_when::menu},
    {named_keys("a letter"), "run the item that begins with it", help_when::menu},

    {named_keys("letters, digits"), "start a new value, or type over after moving",
     help_when::fields},
    {keys_of(form_action::save), "save the form (asks y/n first)",
     [](const help_screen& s) { return !s.menu && s.ask_on_exit; }},
    {keys_of(form_action::save), "accept the form",
     [](const help_screen& s) { return !s.menu && !s.ask_on_exit; }},
    {keys_of(form_action::discard), "leave without saving (asks y/n first)",
     [](const help_screen& s) { return !s.menu && s.ask_on_quit; }},
    {keys_of(form_action::discard), "cancel the form",
     [](const help_screen& s) { return !s.menu && !s.ask_on_quit; }},
    {keys_of(form_action::enter, form_action::next_field), "next field",
     [](const help_screen& s) { return s.several_fields && !s.enter_accepts; }},
    {keys_of(form_action::enter), "next field; in the last field, accept the form",
     [](const help_screen& s) { return s.several_fields && s.enter_accepts; }},
    {keys_of(form_action::next_field), "next field",
     [](const help_screen& s) { return s.several_fields && s.enter_accepts; }},
    {keys_of(form_action::enter), "accept the form",
     [](const help_screen& s) { return s.fields && !s.several_fields && s.enter_accepts; }},
    {keys_of(form_action::previous_field), "previous field",
     [](const help_screen& s) { return s.several_fields; }},
    {keys_of(form_action::left, form_action::right, form_action::start_of_field),
     "cursor left, right, to the start of the field", help_when::fields},
    {keys_of(form_action::up, form_action::down), "record above, below", help_when::records},
    {keys_of(form_action::up, form_action::down), "field above, below",
     [](const help_screen& s) { return !s.records && s.several_fields; }},
    {keys_of(form_action::page_up, form_action::page_down), "a page of records up, down",
     help_when::records},
    {keys_of(form_action::end_key), "end of the text, then last field, last record",
     help_when::records},
    {keys_of(form_action::end_key), "end of the text",
     [](const help_screen& s) { return s.fields && !s.records; }},
    {keys_of(form_action::first_record, form_action::last_record),
     "same field of the first, last record", help_when::records},
    {keys_of(form_action::erase_before, form_action::erase_under), "erase before, under the cursor",
     help_when::fields},
    {keys_of(form_action::choices), "list of choices, in the fields that have one",
     [](const help_screen& s) { return s.choices; }},
    {keys_of(form_action::undo, form_action::redo), "undo, redo the last change in the form",
     help_when::fields},
    {keys_of(form_action::revert), "field back to the value in the file",
     [](const help_screen& s) { return s.change_marks; }},
    // The main menu reads F1 and ? itself (src/shell), before its menu does.
    {named_keys("F1, ?"), "this help", help_when::menu},
    {keys_of(form_action::help), "this help", help_when::form},

    {named_keys("**"), "stored number too wide to show; it stays unless retyped",
     [](const help_screen& s) { return s.numbers; }},
    {named_keys("magenta"), "differs from the file (underlined without colour)",
     [](const help_screen& s) { return s.change_marks; }},
};

// The name the help gives a key ("Ctrl-Home"); empty for keys it never names.
std::string_view help_key_name(key_code key);

// The keys of a help line, named from these key tables.
std::string help_keys_text(const help_keys& keys, std::span<const key_binding<form_action>> form,
                           std::span<const key_binding<menu_action>> menu);

// The lines of the table that hold for the screen, in its order, their
// keys named from the given key tables (the program's own by default).
std::vector<help_entry> help_entries_for(const help_screen& screen);
std::vector<help_entry> help_entries_for(const help_screen& screen,
                                         std::span<const key_binding<form_action>> form,
                                         std::span<const key_binding<menu_action>> menu);

}  // namespace zor::screen
