// The form view on a headless terminal: what a person sees while a form
// runs, and that it is all gone when the form ends.

#include "screen/form_view.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "form_test_support.h"
#include "screen/form_bindings.h"
#include "screen/form_messages.h"
#include "screen/screen_text.h"
#include "screen/status_window.h"
#include "screen/terminal.h"

namespace zor::screen {
namespace {

using testing::key;
using testing::scripted_keys;

// Runs whole forms on a headless terminal with scripted keys, over a small table of names and
// values. The key source calls a hook before it hands out each key, and the hook copies the screen
// at that moment, because the form is gone once the run returns. The checks then compare those
// copies, the form's result and the table itself, which the form edits through its bindings. Rows
// and columns count from 0, and the window's border takes row 0 and column 0.
struct pair_rec {
    std::array<char, 7> name{};
    std::int16_t value = 0;
};

// The screen column where text starts in a UTF-8 line; npos when absent.
std::size_t column_of(const std::string& line, std::string_view text) {
    const std::size_t at = line.find(text);
    if (at == std::string::npos) return at;
    std::size_t col = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted, so the three bytes of a
    // border character add one column.
    for (std::size_t i = 0; i < at; ++i)
        col += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    return col;
}

// The fields are bound to the caller's records, so an accepted edit shows up in that table, which
// must outlive the run of the form.
form_layout pair_layout(std::span<pair_rec> records) {
    form_layout layout;
    layout.frame.title = "PAIR EDITOR";
    layout.texts.push_back({0, 0, "Name   Val"});
    layout.records = form_record_list{1, 0, 19, records.size()};
    form_field name = list_field(0, text_picture(6), bind_text(records, &pair_rec::name));
    name.display_only = true;
    // Column 7 inside the window is screen column 8, one further right because of the border.
    form_field value =
        list_field(7, digit_picture(3), bind_number(records, &pair_rec::value), "The value.");
    value.choices = {"1", "22", "333"};
    layout.fields = {name, value};
    return layout;
}

TEST(form_view_test, draws_window_fields_status_and_help_then_removes_them) {
    terminal_session terminal{terminal_kind::headless};
    std::vector<pair_rec> table(3);
    for (std::size_t i = 0; i < table.size(); ++i) {
        table[i].name = {'P', static_cast<char>('a' + i)};
        table[i].value = static_cast<std::int16_t>(i * 10);
    }
    const std::vector<std::string> before = read_screen_text();

    // F2 opens the choices, Down and Enter take 22, F10 brings up the exit question and y accepts.
    scripted_keys keys{key(key_code::f2), key(key_code::down), key(key_code::enter),
                       key(key_code::f10), key_event::character(U'y')};
    // The count includes the key about to be read: 5 is the form before any input, 4 the open
    // choice list and 1 the exit question.
    std::map<std::size_t, std::vector<std::string>> seen;  // keys left -> screen
    std::vector<bool> roles_right;
    keys.on_read = [&](std::size_t left) {
        seen[left] = read_screen_text();
        if (left == 5) {
            // Row 2 holds the first record, below the border and the heading. Its value field is
            // current, while the one on row 3 is not.
            roles_right = {cell_has_role(2, 1, color_role::display_only_field),
                           cell_has_role(2, 8, color_role::editor_field_current),
                           cell_has_role(3, 8, color_role::editor_field),
                           cell_has_role(1, 1, color_role::editor_form),
                           cell_has_role(22, 0, color_role::status_window)};
        }
    };

    EXPECT_EQ(run_terminal_form(pair_layout(table), keys, status_window_hooks()),
              form_result::accept);
    EXPECT_EQ(table[0].value, 22);

    const std::vector<std::string>& first = seen.at(5);
    EXPECT_EQ(first[0].rfind("┌──", 0), 0u);
    const std::size_t title_col = (80 - std::string_view("PAIR EDITOR").size()) / 2;
    // Compared by column, not by byte, because the border characters before the title take three
    // bytes each: (80 - 11) / 2 gives column 34.
    EXPECT_EQ(column_of(first[0], "PAIR EDITOR"), title_col);
    EXPECT_EQ(first[1].substr(0, std::string("│").size()), "│");
    EXPECT_NE(first[1].find("Name   Val"), std::string::npos);
    EXPECT_NE(first[2].find("Pa     0  "), std::string::npos);
    EXPECT_NE(first[4].find("Pc     20 "), std::string::npos);
    EXPECT_EQ(first[22].find(status_save_hint), 27u);
    EXPECT_EQ(first[23].find(status_ignore_hint), 22u);
    EXPECT_EQ(first[23].substr(72), "F1 Help ");
    EXPECT_EQ(first[24].rfind("The value.", 0), 0u);
    // This also fails if the hook never ran with five keys left, since the vector would then be
    // empty.
    EXPECT_EQ(roles_right, std::vector<bool>(5, true));

    const std::vector<std::string>& list = seen.at(4);  // the choice list below the field
    EXPECT_EQ(list[24].rfind(choice_list_hint, 0), 0u);
    // Rows line up with the field (screen column 8) inside a border.
    EXPECT_EQ(column_of(list[3], "┌───┐"), 7u);
    // The box opens on row 3, just under the field on row 2, so choice 1 is on row 4 and 22 on row
    // 5. Its border stands at column 7 to put the text at column 8.
    EXPECT_EQ(column_of(list[5], "│22 │"), 7u);

    const std::vector<std::string>& question = seen.at(1);
    EXPECT_NE(question[2].find("Pa     22 "), std::string::npos);
    EXPECT_EQ(question[24].rfind(form_exit_question, 0), 0u);

    // Only what was there before is left.
    const std::vector<std::string> after = read_screen_text();
    EXPECT_EQ(after, before);
}

// A form that fills the height on a 40-row screen: its window reaches
// down to the status rows, which stand over the description line at the
// bottom, and the record list shows 34 records.
TEST(form_view_test, taller_screen_shows_more_records_and_keeps_the_bottom_rows_at_the_bottom) {
    terminal_session terminal{terminal_kind::headless, {40, 100}};
    std::vector<pair_rec> table(40);
    // Forty records are more than the 34 that fit, so the window's last row shows a record from
    // inside the list.
    for (std::size_t i = 0; i < table.size(); ++i) table[i].value = static_cast<std::int16_t>(i);
    form_layout layout = pair_layout(table);
    layout.fit = screen_fit::fills_height;
    scripted_keys keys{key(key_code::escape), key_event::character(U'y')};
    std::vector<std::string> seen;
    keys.on_read = [&](std::size_t left) {
        if (left == 2) seen = read_screen_text();
    };
    EXPECT_EQ(run_terminal_form(layout, keys, status_window_hooks()), form_result::cancel);

    // An assertion that stops the test, because the lines below index rows up to 39.
    ASSERT_EQ(seen.size(), 40u);
    EXPECT_EQ(seen[0].rfind("┌", 0), 0u);
    // The names are empty, so seven blanks come before the value. Records start on row 2, which
    // puts record 33 on row 35; the substr skips the bytes of the border.
    EXPECT_EQ(seen[35].substr(std::string("│").size(), 10), "       33 ");
    EXPECT_EQ(seen[36].rfind("└", 0), 0u);
    EXPECT_NE(seen[36].find(" record 1 of 40 "), std::string::npos);
    EXPECT_EQ(seen[37].find(status_save_hint), 27u);
    EXPECT_EQ(seen[38].substr(72), "F1 Help ");
    EXPECT_EQ(seen[39].rfind("The value.", 0), 0u);
}

TEST(form_view_test, start_hook_can_stop_the_form) {
    terminal_session terminal{terminal_kind::headless};
    std::vector<pair_rec> table(1);
    // The script is empty and throws when read, so this also shows that the form ends before
    // asking for a key.
    scripted_keys keys;
    bool ended = false;
    form_hooks hooks{[] { return false; }, [&] { ended = true; }};
    EXPECT_EQ(run_terminal_form(pair_layout(table), keys, hooks), form_result::cancel);
    // A start hook that returns false also keeps the end hook from running.
    EXPECT_FALSE(ended);
}

}  // namespace
}  // namespace zor::screen
