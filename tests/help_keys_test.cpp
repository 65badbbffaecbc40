// The help box (F1) of the real screens: the unit editor's record form,
// the saved-game file-name prompt and the main menu each list the keys and
// marks that work there, and none that do not.

#include "screen/help_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "codec_support.h"
#include "editors/saved_game_editor.h"
#include "editors/table_forms.h"
#include "form_test_support.h"
#include "screen/form_keys.h"
#include "screen/menu.h"
#include "shell/main_menu.h"

namespace zor {
namespace {

using screen::help_entry;
using screen::help_screen;

// "keys: what" for each entry, so a line that holds the right keys with the
// wrong words fails too.
std::vector<std::string> entry_texts(const std::vector<help_entry>& entries) {
    // Each entry becomes one line in table order, with a colon straight after the last key. A
    // prefix that ends in the colon therefore pins the whole key list: "F1: " does not match "F1,
    // ?: this help".
    std::vector<std::string> texts;
    for (const help_entry& entry : entries)
        texts.push_back(entry.keys + ": " + std::string(entry.what));
    return texts;
}

// rfind with position 0 can match only at the first character, so this tests a prefix and ignores
// the same words further along a line. With no lines at all the answer is false, so an empty help
// passes each must-not check and fails each must-show one.
bool has_line_starting(const std::vector<std::string>& texts, const std::string& start) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.rfind(start, 0) == 0; });
}

// The names the help table spells the keys of the key tables with; a key
// added to a key table needs its name here and a line in the help table.
std::string_view key_name(screen::key_code key) {
    using screen::key_code;
    // Built once, on the first call. The values view string literals, so a returned name stays
    // valid for the whole run.
    static const std::map<key_code, std::string_view> names{
        {key_code::enter, "Enter"},
        {key_code::escape, "ESC"},
        {key_code::tab, "Tab"},
        {key_code::back_tab, "Shift-Tab"},
        {key_code::up, "Up"},
        {key_code::down, "Down"},
        {key_code::left, "Left"},
        {key_code::right, "Right"},
        {key_code::page_up, "PgUp"},
        {key_code::page_down, "PgDn"},
        {key_code::home, "Home"},
        {key_code::end, "End"},
        {key_code::ctrl_home, "Ctrl-Home"},
        {key_code::ctrl_end, "Ctrl-End"},
        {key_code::backspace, "Backspace"},
        {key_code::del, "Del"},
        {key_code::f1, "F1"},
        {key_code::f2, "F2"},
        {key_code::f3, "F3"},
        {key_code::f10, "F10"},
        {key_code::ctrl_u, "Ctrl-U"},
        {key_code::ctrl_r, "Ctrl-R"},
        {key_code::ctrl_e, "Ctrl-E"},
        {key_code::ctrl_f, "Ctrl-F"},
    };
    const auto found = names.find(key);
    // A key without a name still gives a text. The tests look that text up like any other name,
    // and a failure prints it instead of stopping at the lookup.
    return found == names.end() ? "an unnamed key" : found->second;
}

// Takes the flags from a real form layout instead of setting them by hand, so the test follows
// what the form itself reports. The engine and its surface are needed only for the question: the
// flags are returned by value, and the surface is declared first so that it outlives the engine.
help_screen of_form(const screen::form_layout& layout) {
    screen::testing::grid_surface surface;
    const screen::form_engine engine(layout, surface);
    return engine.help_screen_of();
}

// What one screen's help must and must not hold. Both lists are compared as starts of lines, so
// "PgUp, PgDn: " fixes the keys and leaves the words open, while a full line fixes both.
struct help_case {
    const char* screen;
    std::vector<std::string> shown;      // lines (or their start) that must be there
    std::vector<std::string> not_shown;  // starts of lines that must not
};

TEST(HelpKeys, EachScreenListsOnlyWhatWorksThere) {
    const testing::generated g = testing::generate(2);
    rules_model model = testing::decoded_model(g);
    rules_model on_disk = model;
    std::string saved_game = "zoril0.sve";
    help_screen menu;
    menu.menu = true;
    help_screen form_question;
    form_question.question = true;
    help_screen box_question = form_question;
    // Copied from form_question and changed in this one flag, so the two question cases differ
    // only in ESC: one expects "n, N: no", the other "n, N, ESC: no", and each forbids the other's
    // line.
    box_question.escape_says_no = true;
    help_screen list;
    list.choice_list = true;
    help_screen lines;
    lines.line_list = true;

    // The forbidden starts are as short or as long as the difference needs. "ESC" rules out a line
    // that begins with ESC, but not "n, N, ESC: no", which has to be listed separately. "letters,
    // digits" is forbidden for the F2 list, where "letters: the first row that begins with them"
    // is expected.
    const std::vector<std::pair<help_screen, help_case>> cases = {
        {of_form(make_unit_form(model, on_disk)),
         {"unit editor",
          {"letters, digits: start a new value", "F10: save the form (asks y/n first)",
           "ESC: leave without saving (asks y/n first)", "Enter, Tab: next field",
           "Shift-Tab: previous field", "Up, Down: record above, below",
           "PgUp, PgDn: ", "End: end of the text, then last field, last record",
           "Ctrl-Home, Ctrl-End: ", "F2: list of choices",
           "Ctrl-U, Ctrl-R, Ctrl-E: undo, redo a change; field back to the file's value",
           "Ctrl-F, /, n: find a name", "F1: this help", "**: stored number too wide",
           "magenta: differs from the file"},
          {"F10: accept", "Enter: accept", "End: end of the text: ", "Up, Down: field", "a letter",
           "F1, ?"}}},
        {of_form(make_saved_game_name_form(saved_game)),
         {"saved-game file name",
          {"letters, digits: start a new value", "F10: accept the form", "ESC: cancel the form",
           "Enter: accept the form", "Left, Right, Home: ", "End: end of the text",
           "Backspace, Del: ", "Ctrl-U, Ctrl-R: undo", "F1: this help"},
          {"Ctrl-E", "Enter, Tab", "Tab", "Shift-Tab", "Up, Down", "PgUp", "Ctrl-Home", "F2", "**",
           "magenta", "F10: save", "ESC: leave without saving (asks",
           "End: end of the text, then"}}},
        {menu,
         {"main menu",
          {"Up: previous item", "Down: next item", "Home: first item", "End: last item",
           "Enter: run the item", "a letter: run the item that begins with it",
           "F3: list the changes waiting for Update", "F1, ?: this help"},
          {"letters, digits", "F10", "ESC", "F2", "F1: ", "**", "magenta", "Left, Right", "Del"}}},
        {form_question,
         {"a form's y/n question",
          {"y, Y: yes", "n, N: no", "F1: this help"},
          {"n, N, ESC", "ESC", "F10", "Enter", "letters", "Up", "F2", "**"}}},
        {box_question,
         {"a question box",
          {"y, Y: yes", "n, N, ESC: no", "F1: this help"},
          {"n, N: no", "F10", "Enter", "letters", "Up", "**"}}},
        {list,
         {"an F2 list",
          {"Up, Down: row above, below", "PgUp, PgDn: a page of rows up, down",
           "Home, End: first, last row", "letters: the first row that begins with them",
           "Enter: put the row into the field", "ESC: close the list", "F1: this help"},
          {"F10", "Tab", "Ctrl-U", "Ctrl-E", "letters, digits", "y, Y", "F2", "**",
           "Up, Down: record"}}},
        {lines,
         {"the list of changes",
          {"Up, Down: line above, below", "PgUp, PgDn: a page of lines up, down",
           "Home, End: first, last line", "Enter: edit the value in its editor",
           "Del: put the file's value back", "ESC: back to the menu", "F1: this help"},
          {"F10", "Tab", "Ctrl-U", "Ctrl-E", "letters", "y, Y", "F2", "F3", "**", "magenta",
           "Enter: put the row", "Up, Down: record", "Up: previous item"}}},
    };
    for (const auto& [screen, c] : cases) {
        SCOPED_TRACE(c.screen);
        // The loop variable has the same name as the namespace. Before "::" the compiler looks
        // only for namespaces and types, so screen:: still means the namespace and the argument is
        // the variable.
        const std::vector<std::string> texts = entry_texts(screen::help_entries_for(screen));
        for (const std::string& line : c.shown)
            EXPECT_TRUE(has_line_starting(texts, line)) << "missing: " << line;
        // A must-show start can also match a longer line that belongs to another screen. "End: end
        // of the text" would accept the unit editor's "End: end of the text, then last field, last
        // record", so the file-name case forbids "End: end of the text, then" here.
        for (const std::string& line : c.not_shown)
            EXPECT_FALSE(has_line_starting(texts, line)) << "shown: " << line;
    }
}

// The main menu's box is built from the same table.
TEST(HelpKeys, MainMenuBoxHoldsItsPurposeAndKeys) {
    const std::vector<std::string> lines = main_menu_help_lines();
    EXPECT_EQ(lines.front(), main_menu_purpose);
    // The whole line is compared, spacing included: the box pads the keys with blanks, where
    // entry_texts would give "F1, ?: this help". A change of the key column's width fails here.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "F1, ?     this help"), lines.end());
    EXPECT_EQ(lines.back(), screen::help_box_close_hint);
}

// A key bound in a key table but missing from the help of a screen that
// has everything would be a key nobody learns of.
TEST(HelpKeys, EveryBoundKeyHasAHelpLine) {
    // No single real form is meant: the flags are set together so that lines which depend on one
    // of them are present when the bound keys are looked up.
    help_screen form;
    form.fields = form.several_fields = form.records = form.choices = true;
    form.numbers = form.change_marks = form.names = true;
    help_screen menu;
    menu.menu = true;
    // Splits an entry's keys at ", " and compares whole names, so "Up" is not found in "PgUp" nor
    // "Home" in "Ctrl-Home". For "Ctrl-F, /, n" it tries "Ctrl-F", then "/", then "n".
    auto named_in = [](const help_screen& screen, std::string_view name) {
        for (const help_entry& entry : screen::help_entries_for(screen)) {
            std::string_view keys = entry.keys;
            while (!keys.empty()) {
                const std::size_t comma = keys.find(", ");
                if (keys.substr(0, comma) == name) return true;
                // After the last name there is no comma, and npos + 2 would wrap round to 1 and go
                // on with a piece of the same name. The empty view ends the loop instead.
                keys = comma == std::string_view::npos ? "" : keys.substr(comma + 2);
            }
        }
        return false;
    };
    for (const auto& binding : screen::form_keys) {
        // A character key is named as the character itself.
        const std::string name = binding.key == screen::key_code::character
                                     ? std::string(1, static_cast<char>(binding.ch))
                                     : std::string(key_name(binding.key));
        EXPECT_TRUE(named_in(form, name)) << name;
    }
    // This table and the two below are looked up through key_name alone, without the character
    // case of the form keys. A character bound in one of them would be sought as "an unnamed key".
    for (const auto& binding : screen::menu_keys)
        EXPECT_TRUE(named_in(menu, key_name(binding.key))) << key_name(binding.key);
    help_screen list;
    list.choice_list = true;
    for (const auto& binding : screen::choice_keys)
        EXPECT_TRUE(named_in(list, key_name(binding.key))) << key_name(binding.key);
    help_screen lines;
    lines.line_list = true;
    for (const auto& binding : screen::list_keys)
        EXPECT_TRUE(named_in(lines, key_name(binding.key))) << key_name(binding.key);
}

// The unit form's box fits the smallest screen (80x24) and the classic
// 80x25 above the description line, close hint included.
TEST(HelpKeys, TheLargestFormBoxFitsTheScreen) {
    const testing::generated g = testing::generate(2);
    rules_model model = testing::decoded_model(g);
    rules_model on_disk = model;
    screen::testing::grid_surface surface;
    const screen::form_engine engine(make_unit_form(model, on_disk), surface);
    const std::vector<std::string> lines = engine.help_lines();
    for (const std::size_t rows : {24u, 25u}) {
        const screen::screen_box box = screen::help_box_place(lines, rows, 80);
        // The box must be exactly two rows taller than its text, so a placement that cut lines to
        // make the box fit would fail here and not pass the next check by being short.
        EXPECT_EQ(box.height, lines.size() + 2) << rows;
        // Keeps the last row of the screen free. With 24 rows the sum may be 23 at most, so a box
        // for 20 lines, 22 high, may start at row 1 at the latest.
        EXPECT_LE(box.row + box.height, rows - 1) << rows;
        for (const std::string& line : lines) EXPECT_LE(line.size() + 4, box.width) << line;
    }
}

// The help names its keys from the key tables: a key bound to an action
// there shows in that action's line, one taken out goes from it, with no
// word of the help table changed.
TEST(HelpKeys, KeysComeFromTheKeyTables) {
    using screen::form_action;
    using screen::key_code;
    using screen::menu_action;
    using form_map = std::vector<screen::key_binding<form_action>>;
    using menu_map = std::vector<screen::key_binding<menu_action>>;
    // Copies, so the cases can add and drop bindings while the program's own tables stay as they
    // are for the other tests.
    const form_map form_table(screen::form_keys.begin(), screen::form_keys.end());
    const menu_map menu_table(screen::menu_keys.begin(), screen::menu_keys.end());
    form_map form_with_f2_help = form_table;
    form_with_f2_help.push_back({key_code::f2, form_action::help});
    form_map form_without_redo;
    // Only the binding goes, not the wording: the expected line becomes "Ctrl-U: undo, redo the
    // last change in the form", which still says redo because the words come from the help table
    // and the keys from this one.
    for (const auto& binding : form_table)
        if (binding.action != form_action::redo) form_without_redo.push_back(binding);
    menu_map menu_with_page_down = menu_table;
    menu_with_page_down.push_back({key_code::page_down, menu_action::last});

    help_screen form;
    form.fields = form.several_fields = form.records = true;
    help_screen menu;
    menu.menu = true;
    // The rows refer to the screens and tables above and do not copy them, so those must be named
    // variables that live as long as the cases. A temporary put in a row would be gone before the
    // loop reads it.
    struct row {
        const char* name;
        const help_screen& screen;
        const form_map& form_keys;
        const menu_map& menu_keys;
        std::string line;
    };
    // The first row is the control, with both tables unchanged. Each later row alters one table
    // and expects one line to follow: F2 added to help turns "F1: this help" into "F1, F2: this
    // help".
    const std::vector<row> cases = {
        {"the program's tables", form, form_table, menu_table, "F1: this help"},
        {"a key added to a form action", form, form_with_f2_help, menu_table, "F1, F2: this help"},
        {"a key taken out", form, form_without_redo, menu_table,
         "Ctrl-U: undo, redo the last change in the form"},
        {"a key added to a menu action", menu, form_table, menu_with_page_down,
         "End, PgDn: last item"},
    };
    for (const row& c : cases) {
        const std::vector<std::string> texts =
            entry_texts(screen::help_entries_for(c.screen, c.form_keys, c.menu_keys));
        // Compares the full line and not its start, so a key too many, a key too few or a changed
        // word fails.
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.line), texts.end()) << c.name;
    }
}

}  // namespace
}  // namespace zor
