#pragma once
// What a help box (F1) lists: one table of every key and mark a screen may
// have, each line with the condition under which it holds. A screen says
// what it offers (help_screen) and gets the lines that hold there, so the
// help never names a key that does nothing where F1 was pressed. A line
// names the actions it tells of; their keys are read from the key tables
// (form_keys.h, menu_keys.h, choice_keys.h, list_keys.h), so a key bound
// there shows here.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/choice_keys.h"
#include "screen/form_keys.h"
#include "screen/help_box.h"
#include "screen/list_keys.h"
#include "screen/menu_keys.h"

namespace zor::screen {

// What the screen F1 was pressed on offers.
struct help_screen {
    bool menu = false;            // a menu of items to run (the fields below are a form's)
    bool question = false;        // a yes/no question waits for its answer
    bool escape_says_no = false;  // in the question, ESC answers it as n does
    bool choice_list = false;     // an F2 list of choices is open over the form
    bool line_list = false;       // a list of lines to open or take back (list_keys.h)
    bool fields = false;          // fields the cursor enters
    bool several_fields = false;  // the cursor can go from one field to another
    bool records = false;         // a scrolling list of records, one per row
    bool choices = false;         // a field with a list of choices (F2)
    bool numbers = false;         // number fields, which show a too wide value as stars
    bool change_marks = false;    // values that differ from the file's are drawn apart
    bool ask_on_exit = false;     // F10 asks before the form ends
    bool ask_on_quit = false;     // ESC asks before the form ends
    bool enter_accepts = false;   // Enter in the last field ends the form as F10 does
    bool names = false;           // names to find a record by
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
    std::array<choice_action, 2> choice{};
    std::size_t choice_count = 0;
    std::array<list_action, 2> list{};
    std::size_t list_count = 0;
};

constexpr help_keys named_keys(std::string_view text) { return {text}; }
template <typename... More>
constexpr help_keys keys_of(form_action first, More... more) {
    return {{}, {first, more...}, 1 + sizeof...(More)};
}
constexpr help_keys keys_of(menu_action action) { return {{}, {}, 0, {action}, 1}; }
template <typename... More>
constexpr help_keys keys_of(choice_action first, More... more) {
    return {{}, {}, 0, {}, 0, {first, more...}, 1 + sizeof...(More)};
}
template <typename... More>
constexpr help_keys keys_of(list_action first, More... more) {
    return {{}, {}, 0, {}, 0, {}, 0, {first, more...}, 1 + sizeof...(More)};
}

struct help_line {
    help_keys keys;
    std::string_view what;
    bool (*holds)(const help_screen& screen);
};

namespace help_when {
constexpr bool menu(const help_screen& s) { return s.menu; }
constexpr bool form(const help_screen& s) {
    return !s.menu && !s.question && !s.choice_list && !s.line_list;
}
constexpr bool question(const help_screen& s) { return s.question; }
constexpr bool choice_list(const help_screen& s) { return s.choice_list; }
constexpr bool line_list(const help_screen& s) { return s.line_list; }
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
    {keys_of(menu_action::list_changes), "list the changes waiting for Update", help_when::menu},

    // A question answers to the letters it names, in either case.
    {named_keys("y, Y"), "yes", help_when::question},
    {named_keys("n, N, ESC"), "no",
     [](const help_screen& s) { return s.question && s.escape_says_no; }},
    {named_keys("n, N"), "no",
     [](const help_screen& s) { return s.question && !s.escape_says_no; }},

    {keys_of(choice_action::previous, choice_action::next), "row above, below",
     help_when::choice_list},
    {keys_of(choice_action::page_back, choice_action::page_on), "a page of rows up, down",
     help_when::choice_list},
    {keys_of(choice_action::first, choice_action::last), "first, last row", help_when::choice_list},
    {named_keys("letters"), "the first row that begins with them", help_when::choice_list},
    {keys_of(choice_action::take), "put the row into the field", help_when::choice_list},
    {keys_of(choice_action::dismiss), "close the list, the field as it was",
     help_when::choice_list},

    {keys_of(list_action::previous, list_action::next), "line above, below", help_when::line_list},
    {keys_of(list_action::page_back, list_action::page_on), "a page of lines up, down",
     help_when::line_list},
    {keys_of(list_action::first, list_action::last), "first, last line", help_when::line_list},
    {keys_of(list_action::open), "edit the value in its editor", help_when::line_list},
    {keys_of(list_action::remove), "put the file's value back", help_when::line_list},
    {keys_of(list_action::leave), "back to the menu", help_when::line_list},

    {named_keys("letters, digits"), "start a new value, or type over after moving",
     help_when::fields},
    {keys_of(form_action::save), "save the form (asks y/n first)",
     [](const help_screen& s) { return help_when::form(s) && s.ask_on_exit; }},
    {keys_of(form_action::save), "accept the form",
     [](const help_screen& s) { return help_when::form(s) && !s.ask_on_exit; }},
    {keys_of(form_action::discard), "leave without saving (asks y/n first)",
     [](const help_screen& s) { return help_when::form(s) && s.ask_on_quit; }},
    {keys_of(form_action::discard), "cancel the form",
     [](const help_screen& s) { return help_when::form(s) && !s.ask_on_quit; }},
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
     [](const help_screen& s) { return s.fields && !s.change_marks; }},
    {keys_of(form_action::undo, form_action::redo, form_action::revert),
     "undo, redo a change; field back to the file's value",
     [](const help_screen& s) { return s.fields && s.change_marks; }},
    // The characters bound to find act only in fields that do not take them.
    {keys_of(form_action::find, form_action::find_next),
     "find a name; n: the next (/, n in number fields)",
     [](const help_screen& s) { return help_when::form(s) && s.names; }},
    // The main menu reads F1 and ? itself (src/shell), before its menu does.
    {named_keys("F1, ?"), "this help", help_when::menu},
    {keys_of(form_action::help), "this help",
     [](const help_screen& s) { return help_when::form(s) || s.question; }},
    {keys_of(choice_action::help), "this help", help_when::choice_list},
    {keys_of(list_action::help), "this help", help_when::line_list},

    {named_keys("**"), "stored number too wide to show; kept unless retyped",
     [](const help_screen& s) { return s.numbers; }},
    {named_keys("magenta"), "differs from the file (underlined without colour)",
     [](const help_screen& s) { return s.change_marks; }},
};

// The name the help gives a key ("Ctrl-Home"); empty for keys it never names.
std::string_view help_key_name(key_code key);

// The keys of a help line, named from these key tables.
std::string help_keys_text(const help_keys& keys, std::span<const key_binding<form_action>> form,
                           std::span<const key_binding<menu_action>> menu,
                           std::span<const key_binding<choice_action>> choice = choice_keys,
                           std::span<const key_binding<list_action>> list = list_keys);

// The lines of the table that hold for the screen, in its order, their
// keys named from the given key tables (the program's own by default).
std::vector<help_entry> help_entries_for(const help_screen& screen);
std::vector<help_entry> help_entries_for(const help_screen& screen,
                                         std::span<const key_binding<form_action>> form,
                                         std::span<const key_binding<menu_action>> menu);

// What a yes/no question says it is, and what an F2 list says it is, first
// in their help boxes.
inline constexpr std::string_view question_help_purpose =
    "The question waits for its answer; nothing else is done until then.";
inline constexpr std::string_view choice_list_help_purpose =
    "The values the field takes: the row you pick goes into the field.";

// The help box of a yes/no question (escape_says_no: ESC answers it too)
// and of an open F2 list.
std::vector<std::string> question_help_lines(bool escape_says_no);
std::vector<std::string> choice_list_help_lines();

}  // namespace zor::screen
