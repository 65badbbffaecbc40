#pragma once
// What a help box (F1) lists: one table of every key and mark a screen may
// have, each line with the condition under which it holds. A screen says
// what it offers (help_screen) and gets the lines that hold there, so the
// help never names a key that does nothing where F1 was pressed.

#include <string_view>
#include <vector>

#include "screen/help_box.h"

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

struct help_line {
    std::string_view keys;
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
    {"Up", "previous item", help_when::menu},
    {"Down", "next item", help_when::menu},
    {"Home", "first item", help_when::menu},
    {"End", "last item", help_when::menu},
    {"Enter", "run the item", help_when::menu},
    {"a letter", "run the item that begins with it", help_when::menu},

    {"letters, digits", "start a new value, or type over after moving", help_when::fields},
    {"F10", "save the form (asks y/n first)",
     [](const help_screen& s) { return !s.menu && s.ask_on_exit; }},
    {"F10", "accept the form", [](const help_screen& s) { return !s.menu && !s.ask_on_exit; }},
    {"ESC", "leave without saving (asks y/n first)",
     [](const help_screen& s) { return !s.menu && s.ask_on_quit; }},
    {"ESC", "cancel the form", [](const help_screen& s) { return !s.menu && !s.ask_on_quit; }},
    {"Enter, Tab", "next field",
     [](const help_screen& s) { return s.several_fields && !s.enter_accepts; }},
    {"Enter", "next field; in the last field, accept the form",
     [](const help_screen& s) { return s.several_fields && s.enter_accepts; }},
    {"Tab", "next field", [](const help_screen& s) { return s.several_fields && s.enter_accepts; }},
    {"Enter", "accept the form",
     [](const help_screen& s) { return s.fields && !s.several_fields && s.enter_accepts; }},
    {"Shift-Tab", "previous field", [](const help_screen& s) { return s.several_fields; }},
    {"Left, Right, Home", "cursor left, right, to the start of the field", help_when::fields},
    {"Up, Down", "record above, below", help_when::records},
    {"Up, Down", "field above, below",
     [](const help_screen& s) { return !s.records && s.several_fields; }},
    {"PgUp, PgDn", "a page of records up, down", help_when::records},
    {"End", "end of the text, then last field, last record", help_when::records},
    {"End", "end of the text", [](const help_screen& s) { return s.fields && !s.records; }},
    {"Ctrl-Home, Ctrl-End", "same field of the first, last record", help_when::records},
    {"Backspace, Del", "erase before, under the cursor", help_when::fields},
    {"F2", "list of choices, in the fields that have one",
     [](const help_screen& s) { return s.choices; }},
    {"Ctrl-U, Ctrl-R", "undo, redo the last change in the form", help_when::fields},
    {"Ctrl-E", "field back to the value in the file",
     [](const help_screen& s) { return s.change_marks; }},
    {"F1, ?", "this help", help_when::menu},
    {"F1", "this help", help_when::form},

    {"**", "stored number too wide to show; it stays unless retyped",
     [](const help_screen& s) { return s.numbers; }},
    {"magenta", "differs from the file (underlined without colour)",
     [](const help_screen& s) { return s.change_marks; }},
};

// The lines of the table that hold for the screen, in its order.
std::vector<help_entry> help_entries_for(const help_screen& screen);

}  // namespace zor::screen
