/*
 * Drives the form engine with key and mouse events and compares its state, a recorded screen and
 * the bound table with what is expected. Typed text first lives in the engine; leaving a field
 * runs its check, and the table is written when a record leaves the screen or the form is
 * accepted. Most tests share a fixture of thirty records whose engine is built at the first use,
 * so the table has to be prepared before the first key. Later tests build engines of their own for
 * file marks, help and forms without a record list, and the last one has unusable layouts refused.
 */
#include "screen/form_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "form_test_support.h"
#include "screen/form_bindings.h"
#include "screen/form_choice_list.h"
#include "screen/form_messages.h"
#include "screen/form_text.h"
#include "screen/help_box.h"

namespace zor::screen {
namespace {

using testing::ch;
using testing::grid_surface;
using testing::scripted_keys;

namespace k {
const key_event tab = key_event::of(key_code::tab);
const key_event back_tab = key_event::of(key_code::back_tab);
const key_event enter = key_event::of(key_code::enter);
const key_event esc = key_event::of(key_code::escape);
const key_event up = key_event::of(key_code::up);
const key_event down = key_event::of(key_code::down);
const key_event left = key_event::of(key_code::left);
const key_event right = key_event::of(key_code::right);
const key_event page_up = key_event::of(key_code::page_up);
const key_event page_down = key_event::of(key_code::page_down);
const key_event end = key_event::of(key_code::end);
const key_event del = key_event::of(key_code::del);
const key_event backspace = key_event::of(key_code::backspace);
const key_event f2 = key_event::of(key_code::f2);
const key_event f10 = key_event::of(key_code::f10);
const key_event home = key_event::of(key_code::home);
const key_event ctrl_home = key_event::of(key_code::ctrl_home);
const key_event ctrl_end = key_event::of(key_code::ctrl_end);
}  // namespace k

// Serves the case structs here that have a name member. GoogleTest makes the name part of the
// test's name, so it must be unique within its suite and hold letters, digits and underscores,
// without blanks.
template <class Case>
std::string case_name(const ::testing::TestParamInfo<Case>& test) {
    return test.param.name;
}

// A count of 0 gives an empty list, which press takes as no keys at all.
std::vector<key_event> repeat(key_event key, std::size_t n) {
    return std::vector<key_event>(n, key);
}

using testing::item_count;
using testing::item_rec;
using testing::name_field, testing::a_field, testing::b_field, testing::word_field;
// Screen columns of the fields: interior column 1 + field column.
constexpr std::size_t a_col = 11, word_col = 21;
// Screen row of the first visible record: interior row 1 + list row 1.
constexpr std::size_t first_row = 2;

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char may hold.
std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Cuts trailing blanks only: "Red   " becomes "Red", while " Red" keeps its leading blank and so
// matches no known word. A text of blanks becomes empty.
std::string trimmed(std::string_view text) {
    std::size_t last = text.find_last_not_of(' ');
    return std::string(last == std::string_view::npos ? std::string_view{}
                                                      : text.substr(0, last + 1));
}

// One run of the word field's check, in the order the runs happened. The text is kept as a string
// of its own because the check is handed just a view of it.
struct check_call {
    std::size_t record;
    std::string text;
    bool changed;
};

// The shared fixture: a table of thirty records, a screen that remembers what was drawn, a log of
// check runs and one engine that works on them. GoogleTest makes a new fixture for each test, so
// no edit carries over to the next.
class form_engine_test : public ::testing::Test {
protected:
    // Record r starts with A equal to r and B equal to its last digit, so a wrong row shows up as
    // a wrong number: record 12 has A 12 and B 2.
    form_engine_test() : table(item_count) {
        for (std::size_t r = 0; r < item_count; ++r) {
            std::string name = "Item" + std::to_string(r);
            std::copy(name.begin(), name.end(), table[r].name.begin());
            table[r].a = static_cast<std::int16_t>(r);
            table[r].b = static_cast<std::int16_t>(r % 10);
            std::string_view red = "Red";
            std::copy(red.begin(), red.end(), table[r].word.begin());
        }
    }

    form_layout make_layout() {
        // The span refers to the fixture's table, so writes made by the engine are seen by the
        // tests directly. The table must not be resized while an engine uses this layout.
        std::span<item_rec> items(table);
        form_layout layout;
        layout.frame.title = "ITEM EDITOR";
        layout.texts.push_back({0, 0, "Name      A    B    Word"});
        // The list starts on interior row 1, below the heading, and shows 19 of the 30 records.
        // The furthest it can scroll puts record 30 - 19 = 11 at the top, the 11 that returns in
        // the cases below.
        layout.records = form_record_list{1, 0, 19, item_count};

        form_field name = list_field(0, text_picture(8), bind_text(items, &item_rec::name));
        name.display_only = true;
        form_field a =
            list_field(10, digit_picture(3), bind_number(items, &item_rec::a), "A value.");
        form_field b =
            list_field(15, digit_picture(2), bind_number(items, &item_rec::b), "B value.");
        form_field word = list_field(20, text_picture(6), bind_text(items, &item_rec::word),
                                     "A colour (F2 for list).");
        // The check ignores case and trailing blanks, and gives back the proper spelling to show:
        // "blue  " is trimmed and compared as BLUE, then shown as Blue. It holds a pointer to the
        // fixture, so an engine with this layout must not outlive it.
        word.check = [this](std::string_view text, const check_context& context) {
            // Logged before the verdict, so refused runs count as well and calls.size() is the
            // number of runs.
            calls.push_back({context.record, std::string(text), context.changed});
            std::string key = upper(trimmed(text));
            for (std::string_view known : {"Red", "Blue", "None"}) {
                if (key == upper(known)) return field_verdict::accept_showing(std::string(known));
            }
            return field_verdict::refuse();
        };
        // The same three words that the check accepts, so a row picked from the list also passes
        // when the cursor leaves the field.
        word.choices = {"Red", "Blue", "None"};
        // The order must match name_field, a_field, b_field and word_field, which the tests use as
        // indices.
        layout.fields = {name, a, b, word};
        return layout;
    }

    // Builds and starts the engine at the first call and returns the same one later. A test that
    // wants other values changes the table before that call; one that wants another layout fills
    // engine_ itself first, and press then uses that engine.
    form_engine& engine() {
        if (!engine_) {
            engine_.emplace(make_layout(), screen);
            engine_->start();
        }
        return *engine_;
    }

    // Sends the keys until one of them ends the form; keys after that are not sent. The answer is
    // the ending, or nothing if the form is still open. An empty list does not even build the
    // engine.
    std::optional<form_result> press(const std::vector<key_event>& keys) {
        std::optional<form_result> result;
        for (const key_event& key : keys) {
            result = engine().handle_key(key);
            if (result) break;
        }
        return result;
    }
    std::optional<form_result> press(key_event key) { return press(std::vector<key_event>{key}); }
    // Drops the results of the keys, so the answer to a question goes through press instead.
    void type(std::string_view text) {
        for (char c : text) press(ch(c));
    }

    // Writes to the table behind the engine's back and past the check, which is how a test gets a
    // word such as "bad" into a record. It has to come before the engine starts, because that is
    // when the first records are read. The NULs clear what the constructor put there.
    void set_word(std::size_t record, std::string_view text) {
        table[record].word.fill('\0');
        std::copy(text.begin(), text.end(), table[record].word.begin());
    }
    // Keeps the padding, so a test can tell an untouched "Red" from a "Red   " that the form has
    // written.
    std::string word(std::size_t record) const { return std::string(table[record].word.data()); }

    std::vector<item_rec> table;
    std::vector<check_call> calls;
    grid_surface screen;
    // Declared last so that it is destroyed first, while the table, the call log and the screen it
    // works with still exist.
    std::optional<form_engine> engine_;
};

// ---- movement

struct movement_case {
    const char* name;
    std::vector<key_event> keys;
    // top is the first record shown, and cursor counts positions within the field from 0.
    std::size_t record, field, top, cursor;
};

// Used by two suites: the key cases that follow and the mouse cases further down.
class form_movement_test : public form_engine_test,
                           public ::testing::WithParamInterface<movement_case> {};

TEST_P(form_movement_test, ends_where_expected) {
    const movement_case& c = GetParam();
    // The case without keys sends nothing here, so the first comparison below starts the form. The
    // screen's cursor row is read last for that reason.
    press(c.keys);
    EXPECT_EQ(engine().current_record(), c.record);
    EXPECT_EQ(engine().current_field(), c.field);
    EXPECT_EQ(engine().first_visible_record(), c.top);
    EXPECT_EQ(engine().cursor(), c.cursor);
    // The row follows from the record's place in the visible part: record 29 with record 11 on top
    // is on row 2 + 29 - 11 = 20.
    EXPECT_EQ(screen.cursor_row, first_row + c.record - c.top);
}

std::vector<key_event> keys_then(std::vector<key_event> keys, std::vector<key_event> more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// With 19 records showing, the 19th Down from record 0 is the first that scrolls. Page Down moves
// 19 records and stops at the last, so two of them end at 29, not 38; Page Up from 24 gives 5.
// Left out of a field enters the one before at its last position, 2 in A and 5 in the word, while
// Tab and the vertical keys put the cursor at 0. Up and Down stop at the ends of the list; Tab,
// Back-Tab and Left go round.
INSTANTIATE_TEST_SUITE_P(
    cases, form_movement_test,
    ::testing::Values(
        movement_case{"start_skips_name", {}, 0, a_field, 0, 0},
        movement_case{"tab", {k::tab}, 0, b_field, 0, 0},
        movement_case{"enter_is_tab", {k::enter, k::enter}, 0, word_field, 0, 0},
        movement_case{"tab_skips_name_of_next_record", repeat(k::tab, 3), 1, a_field, 0, 0},
        movement_case{"back_tab_wraps_to_last_record", {k::back_tab}, 29, word_field, 11, 0},
        movement_case{"tab_wraps_to_record_0", keys_then({k::back_tab}, {k::tab}), 0, a_field, 0,
                      0},
        movement_case{"full_cycle_of_tabs", repeat(k::tab, 3 * item_count), 0, a_field, 0, 0},
        movement_case{"right_within_field", {k::right, k::right}, 0, a_field, 0, 2},
        movement_case{"right_past_field_end", repeat(k::right, 3), 0, b_field, 0, 0},
        movement_case{"left_past_field_start", {k::tab, k::left}, 0, a_field, 0, 2},
        movement_case{"left_from_first_field_wraps", {k::left}, 29, word_field, 11, 5},
        movement_case{"down_keeps_column", {k::tab, k::tab, k::down}, 1, word_field, 0, 0},
        movement_case{"up_at_record_0_stays", {k::up}, 0, a_field, 0, 0},
        movement_case{"down_to_last_row_on_screen", repeat(k::down, 18), 18, a_field, 0, 0},
        movement_case{"down_from_record_18_scrolls", repeat(k::down, 19), 19, a_field, 1, 0},
        movement_case{"up_above_first_visible_scrolls",
                      keys_then(repeat(k::down, 20), repeat(k::up, 19)), 1, a_field, 1, 0},
        movement_case{"down_at_last_record_stays", repeat(k::down, 40), 29, a_field, 11, 0},
        movement_case{"page_down", {k::page_down}, 19, a_field, 11, 0},
        movement_case{
            "page_down_twice_stops_at_last", {k::page_down, k::page_down}, 29, a_field, 11, 0},
        movement_case{"page_down_then_up", {k::page_down, k::page_up}, 0, a_field, 0, 0},
        movement_case{"page_up_from_mid_list", keys_then(repeat(k::down, 24), {k::page_up}), 5,
                      a_field, 0, 0},
        movement_case{"home_after_right", {k::right, k::right, k::home}, 0, a_field, 0, 0},
        movement_case{
            "ctrl_end_keeps_the_field", {k::tab, k::tab, k::ctrl_end}, 29, word_field, 11, 0},
        movement_case{
            "ctrl_home_keeps_the_field", {k::tab, k::page_down, k::ctrl_home}, 0, b_field, 0, 0},
        movement_case{"ctrl_home_at_the_first_record_goes_to_the_field_start",
                      {k::right, k::ctrl_home},
                      0,
                      a_field,
                      0,
                      0}),
    case_name<movement_case>);

// The name stands left of A in every record, so both ways into it are tried: forwards with Tab and
// backwards with Left.
TEST_F(form_engine_test, cursor_never_stops_in_display_only_name) {
    engine();
    EXPECT_EQ(screen.role_at(first_row, 1), form_role::display_only_field);
    EXPECT_EQ(screen.text_at(first_row, 1, 8), "Item0   ");
    // A full round takes 3 x 30 = 90 Tabs, since the name is no stop. Two more go past the wrap
    // back to record 0.
    for (std::size_t i = 0; i < 3 * item_count + 2; ++i) {
        press(k::tab);
        ASSERT_NE(engine().current_field(), name_field) << "after tab " << i;
    }
    for (std::size_t i = 0; i < item_count + 2; ++i) {
        press(k::down);
        press(k::left);
        ASSERT_NE(engine().current_field(), name_field);
    }
}

TEST_F(form_engine_test, scrolling_shows_the_next_record_at_the_bottom) {
    engine();
    EXPECT_EQ(screen.text_at(first_row + 18, 1, 8), "Item18  ");
    // The 19th Down moves the list by one record. The top row must then show Item1 and the bottom
    // row Item19, which also becomes the row with the cursor.
    press(repeat(k::down, 19));
    EXPECT_EQ(screen.text_at(first_row, 1, 8), "Item1   ");
    EXPECT_EQ(screen.text_at(first_row + 18, 1, 8), "Item19  ");
    EXPECT_EQ(screen.text_at(first_row + 18, a_col, 3), "19 ");
    EXPECT_EQ(screen.role_at(first_row + 18, a_col), form_role::current_field);
    EXPECT_EQ(screen.role_at(first_row + 17, a_col), form_role::field);
}

// A form that fills the screen's height shows a record fewer on the
// smallest screen: a record that leaves takes its edit to the storage as
// scrolling does, the current record stays on screen with its edit, and
// growing again shows the record as it was left.
TEST_F(form_engine_test, screen_size_changes_keep_edits_and_the_current_record) {
    form_layout layout = make_layout();
    // With this fit the number of records shown follows the height of the screen.
    layout.fit = screen_fit::fills_height;
    // The fixture's engine is filled here, before press could build the usual one.
    engine_.emplace(layout, screen);
    engine_->start();
    const key_event resize = key_event::of(key_code::resize);

    // Leaves two unsaved edits next to each other: 7 in record 18, on the last row, and 5 in
    // record 17, where the cursor stays.
    press(repeat(k::down, 18));
    type("7");
    press(k::up);
    type("5");
    // One row fewer leaves room for records 0 to 17. Record 18 goes off and its 7 is written to
    // the table, while the 5 in record 17 is still held by the engine, so the table there keeps
    // 17.
    screen.shape.rows = 24;
    press(resize);
    EXPECT_EQ(engine().first_visible_record(), 0u);
    EXPECT_EQ(engine().current_record(), 17u);
    EXPECT_EQ(table[18].a, 7);
    EXPECT_EQ(table[17].a, 17);
    EXPECT_EQ(engine().field_text(17, a_field), "5  ");
    // Text can be asked for just while the record is on screen; the throw proves that record 18
    // has really left.
    EXPECT_THROW(engine().field_text(18, a_field), std::out_of_range);

    screen.shape.rows = 25;
    press(resize);
    EXPECT_EQ(engine().field_text(18, a_field), "7  ");
    // Record 17 has been on screen through both size changes, so its edit still counts as unsaved.
    EXPECT_TRUE(engine().field_changed(17, a_field));
    EXPECT_EQ(screen.text_at(first_row + 18, a_col, 3), "7  ");

    // On the last row the current record pushes the list down instead.
    press(k::down);
    screen.shape.rows = 24;
    press(resize);
    EXPECT_EQ(engine().first_visible_record(), 1u);
    EXPECT_EQ(engine().current_record(), 18u);
    EXPECT_EQ(screen.text_at(first_row + 17, 1, 8), "Item18  ");
    EXPECT_EQ(screen.cursor_row, first_row + 17);

    // Both edits reach the table, whichever way they went: the 7 when its record left the screen,
    // the 5 at the accepted F10.
    EXPECT_EQ(press({k::f10, ch('y')}), form_result::accept);
    EXPECT_EQ(table[17].a, 5);
    EXPECT_EQ(table[18].a, 7);
}

TEST_F(form_engine_test, bottom_border_says_which_record_of_how_many) {
    engine();
    // The text counts from 1 while the engine's records count from 0.
    EXPECT_EQ(screen.position, "record 1 of 30");
    press(k::down);
    EXPECT_EQ(screen.position, "record 2 of 30");
    press(k::ctrl_end);
    EXPECT_EQ(screen.position, "record 30 of 30");
}

TEST_F(form_engine_test, ctrl_end_checks_the_rows_that_scroll_away) {
    press({k::tab, k::tab});
    // "Gr" is no word the check knows, so the cursor cannot leave the field. The refusal has to
    // come before anything scrolls: record, top row and message are all compared.
    type("Gr");
    press(k::ctrl_end);
    EXPECT_EQ(engine().current_record(), 0u);
    EXPECT_EQ(engine().first_visible_record(), 0u);
    EXPECT_EQ(screen.description, form_refused_text);
}

TEST_F(form_engine_test, help_of_current_field_is_on_description_line) {
    engine();
    EXPECT_EQ(screen.description, "A value.");
    press(k::tab);
    EXPECT_EQ(screen.description, "B value.");
}

// ---- End

struct end_case {
    const char* name;
    // How many times End is pressed in a row from the start of the form; the other numbers say
    // where that leads.
    std::size_t presses;
    std::size_t record, field, top, cursor;
};

class form_end_test : public form_engine_test, public ::testing::WithParamInterface<end_case> {};

// The first End goes to the end of the text, the second to the last field of the record, the third
// to the last record on screen and the fourth to the last of all, where a fifth changes nothing.
// When the list moves to record 29, its top becomes 11.
TEST_P(form_end_test, moves_by_stages) {
    const end_case& c = GetParam();
    press(repeat(k::end, c.presses));
    EXPECT_EQ(engine().current_record(), c.record);
    EXPECT_EQ(engine().current_field(), c.field);
    EXPECT_EQ(engine().first_visible_record(), c.top);
    EXPECT_EQ(engine().cursor(), c.cursor);
}

// Record 0's a is "0  " (end of text 1); word is "Red   " (end of text 3).
INSTANTIATE_TEST_SUITE_P(cases, form_end_test,
                         ::testing::Values(end_case{"end_of_text", 1, 0, a_field, 0, 1},
                                           end_case{"last_field_of_record", 2, 0, word_field, 0, 3},
                                           end_case{"last_record_on_screen", 3, 18, word_field, 0,
                                                    3},
                                           end_case{"last_record", 4, 29, word_field, 11, 3},
                                           end_case{"nothing_further", 5, 29, word_field, 11, 3}),
                         case_name<end_case>);

TEST_F(form_engine_test, end_in_a_full_field_stays_on_its_last_position) {
    // Six letters fill the field, so the end of the text would be position 6, outside it. End
    // stops at 5, whereas typing a full field leaves the cursor at 6.
    set_word(0, "ABCDEF");
    press({k::end, k::end});
    ASSERT_EQ(engine().current_field(), word_field);
    EXPECT_EQ(engine().cursor(), 5u);
}

// ---- editing and pictures

struct edit_case {
    const char* name;
    std::vector<key_event> keys;
    std::string a_text;  // record 0's a field afterwards (starts "0  ")
    std::size_t beeps;
};

// The form starts in record 0's A with the cursor at its start, so the first digit of a case
// replaces the 0 there.
class form_edit_test : public form_engine_test, public ::testing::WithParamInterface<edit_case> {};

TEST_P(form_edit_test, field_text_and_beeps) {
    const edit_case& c = GetParam();
    press(c.keys);
    EXPECT_EQ(engine().field_text(0, a_field), c.a_text);
    // The drawn text is compared as well, since an edit that is right in the engine may not have
    // been drawn.
    EXPECT_EQ(screen.text_at(first_row, a_col, 3), c.a_text);
    EXPECT_EQ(screen.beeps, c.beeps);
}

// A refused character changes nothing and beeps: of five digits three fit and two beep. A typed
// blank counts as a character, so blank and 7 give " 7 ". After 123 the cursor is past the last
// position; Backspace takes the 3 from there and 9 makes 129, while Delete finds nothing under the
// cursor and beeps. Delete pulls the rest to the left: 12, Home, Delete leaves "2  ".
INSTANTIATE_TEST_SUITE_P(
    cases, form_edit_test,
    ::testing::Values(
        edit_case{"digits_overwrite", {ch('4'), ch('2')}, "42 ", 0},
        edit_case{"letter_refused_by_U", {ch('x')}, "0  ", 1},
        edit_case{"sign_refused_by_U", {ch('-')}, "0  ", 1},
        edit_case{"blank_taken_by_U", {ch(' '), ch('7')}, " 7 ", 0},
        edit_case{
            "full_field_refuses_more", {ch('1'), ch('2'), ch('3'), ch('4'), ch('5')}, "123", 2},
        edit_case{"backspace_in_a_full_field_takes_the_last",
                  {ch('1'), ch('2'), ch('3'), k::backspace, ch('9')},
                  "129",
                  0},
        edit_case{"delete_past_the_end_beeps", {ch('1'), ch('2'), ch('3'), k::del}, "123", 1},
        edit_case{"delete_shifts_left", {ch('1'), ch('2'), k::home, k::del}, "2  ", 0},
        edit_case{"backspace_removes_left", {ch('1'), ch('2'), k::backspace}, "1  ", 0},
        edit_case{"backspace_at_start_beeps", {k::backspace}, "0  ", 1}),
    case_name<edit_case>);

// ---- the first character typed after entering a field

struct first_key_case {
    const char* name;
    // These come after twelve Downs, so "within" cases work on the two digits of 12, where
    // replacing and typing over give different texts.
    std::vector<key_event> keys;  // from record 12 (a "12 ", b "2 ", word "Red   ")
    std::size_t record, field;
    std::string text;
};

class form_first_key_test : public form_engine_test,
                            public ::testing::WithParamInterface<first_key_case> {};

TEST_P(form_first_key_test, replaces_after_entering_and_types_over_after_moving_within) {
    const first_key_case& c = GetParam();
    press(repeat(k::down, 12));
    press(c.keys);
    // ASSERT comes first, because the text of another field, or of a record off the screen, would
    // say nothing about the rule.
    ASSERT_EQ(engine().current_record(), c.record);
    ASSERT_EQ(engine().current_field(), c.field);
    EXPECT_EQ(engine().field_text(c.record, c.field), c.text);
}

// Coming into a field makes the first accepted character replace its whole text: 5 turns "12 "
// into "5  ". A move or a deletion inside the field ends that, and characters then go in at the
// cursor: Right and 5 give 15, Home and 5 give 52, End and 5 give 125. A refused character must
// not clear anything, so x leaves 12. Page Down from record 12 would reach 31 and stops at 29.
INSTANTIATE_TEST_SUITE_P(
    cases, form_first_key_test,
    ::testing::Values(
        first_key_case{"after_down", {ch('5')}, 12, a_field, "5  "},
        first_key_case{"after_up", {k::down, k::up, ch('5')}, 12, a_field, "5  "},
        first_key_case{"after_tab", {k::tab, k::tab, ch('B')}, 12, word_field, "B     "},
        first_key_case{"after_back_tab", {k::tab, k::back_tab, ch('5')}, 12, a_field, "5  "},
        first_key_case{"after_enter", {k::enter, k::enter, ch('B')}, 12, word_field, "B     "},
        first_key_case{"after_page_down", {k::page_down, ch('5')}, 29, a_field, "5  "},
        first_key_case{"after_left_into_the_field", {k::tab, k::left, ch('5')}, 12, a_field, "5  "},
        first_key_case{
            "after_end_into_another_field", {k::end, k::end, ch('B')}, 12, word_field, "B     "},
        first_key_case{"second_character_types_on", {ch('5'), ch('7')}, 12, a_field, "57 "},
        first_key_case{"refused_character_keeps_the_value", {ch('x')}, 12, a_field, "12 "},
        first_key_case{"after_right_within", {k::right, ch('5')}, 12, a_field, "15 "},
        first_key_case{
            "after_left_within", {k::right, k::right, k::left, ch('5')}, 12, a_field, "15 "},
        first_key_case{"after_home", {k::home, ch('5')}, 12, a_field, "52 "},
        first_key_case{"after_end_within", {k::end, ch('5')}, 12, a_field, "125"},
        first_key_case{"after_del", {k::right, k::del, ch('5')}, 12, a_field, "15 "},
        first_key_case{
            "after_backspace", {k::right, k::right, k::backspace, ch('5')}, 12, a_field, "15 "}),
    case_name<first_key_case>);

TEST_F(form_engine_test, first_key_replaces_in_the_field_the_form_starts_in) {
    // Three digits, so that 423 would appear if the first key typed over the value instead of
    // replacing it. It must be set before press starts the form.
    table[0].a = 123;
    press({ch('4')});
    EXPECT_EQ(engine().field_text(0, a_field), "4  ");
}

TEST_F(form_engine_test, first_key_after_a_refusal_types_over_the_refused_text) {
    press({k::tab, k::tab});
    type("Gr");
    press(k::tab);  // refused: the cursor stays
    ASSERT_EQ(engine().current_field(), word_field);
    // The refused Tab did not leave the field, and Home then moves within it, so R goes over the G
    // and the r remains.
    press({k::home, ch('R')});
    EXPECT_EQ(engine().field_text(0, word_field), "Rr    ");
}

TEST_F(form_engine_test, a_character_past_a_full_field_is_refused_with_its_message) {
    press({k::tab, k::tab});
    // Six letters fill the field. The cursor may stand one position past the end, but nothing can
    // be typed there.
    type("Orange");
    EXPECT_EQ(engine().cursor(), 6u);  // just after the last position
    press(ch('X'));
    EXPECT_EQ(engine().field_text(0, word_field), "Orange");
    EXPECT_EQ(screen.description, form_full_text);
    EXPECT_EQ(screen.beeps, 1u);
    // Moving back onto the last position types over it, as anywhere else.
    press({k::left, ch('Y')});
    EXPECT_EQ(engine().field_text(0, word_field), "OrangY");
}

TEST_F(form_engine_test, text_field_takes_printable_ascii_only) {
    press({k::tab, k::tab});
    type("a b");
    // A letter outside ASCII is refused with a beep, and the blank inside the text before it is
    // taken without one.
    press(key_event::character(U'\u00e9'));
    EXPECT_EQ(engine().field_text(0, word_field), "a b   ");
    EXPECT_EQ(screen.beeps, 1u);
}

// ---- checks

TEST_F(form_engine_test, leaving_a_changed_field_runs_its_check) {
    press({k::tab, k::tab});
    type("blue");
    // Typing alone must not run the check; a half-typed word would be refused at each letter.
    EXPECT_TRUE(calls.empty());
    press(k::tab);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].record, 0u);
    // The check gets the text at the full width of the field, six characters with the blanks,
    // which is why the fixture's check trims it.
    EXPECT_EQ(calls[0].text, "blue  ");
    EXPECT_TRUE(calls[0].changed);
    // The check's own spelling has replaced the typed one, in the engine and on the screen.
    EXPECT_EQ(engine().field_text(0, word_field), "Blue  ");
    EXPECT_EQ(screen.text_at(first_row, word_col, 6), "Blue  ");
    EXPECT_EQ(engine().current_record(), 1u);
}

// Six Tabs and five Downs end at record 7, so nothing scrolls. That matters here, since a record
// that leaves the screen has its check run even if it was not changed.
TEST_F(form_engine_test, leaving_an_unchanged_field_runs_no_check) {
    press(repeat(k::tab, 6));
    press(repeat(k::down, 5));
    EXPECT_TRUE(calls.empty());
}

TEST_F(form_engine_test, refused_check_keeps_cursor_until_corrected) {
    press({k::tab, k::tab});
    type("pink");
    // First of three runs of the check. The refused text stays for correction, and the cursor
    // stays with it.
    press(k::tab);
    EXPECT_EQ(engine().current_record(), 0u);
    EXPECT_EQ(engine().current_field(), word_field);
    EXPECT_EQ(engine().field_text(0, word_field), "pink  ");
    EXPECT_EQ(screen.description, form_refused_text);
    EXPECT_EQ(screen.beeps, 1u);
    press(k::down);  // refused again: the text has not passed
    EXPECT_EQ(engine().current_record(), 0u);
    press(k::home);
    // After Home the four letters go over the four of pink. Typing also takes the refusal off the
    // description line and brings the field's help back.
    type("none");
    EXPECT_EQ(screen.description, "A colour (F2 for list).");
    press(k::down);
    EXPECT_EQ(engine().current_record(), 1u);
    // Two refusals and the one that passed.
    EXPECT_EQ(calls.size(), 3u);
}

// The word is left twice, by the first and the last Tab, but it passed the first time and has not
// changed since, so there is one run.
TEST_F(form_engine_test, passed_field_is_not_checked_again_on_leaving) {
    press({k::tab, k::tab});
    type("blue");
    press({k::tab, k::back_tab, k::tab});
    EXPECT_EQ(calls.size(), 1u);
}

// The last Down pushes record 0 off the top. Its word was never typed in, yet it has not passed,
// so it is checked on the way out, and the context says that it is unchanged.
TEST_F(form_engine_test, rows_scrolling_off_check_fields_not_passed) {
    press(repeat(k::down, 19));
    ASSERT_EQ(engine().first_visible_record(), 1u);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].record, 0u);
    EXPECT_FALSE(calls[0].changed);
    EXPECT_EQ(calls[0].text, "Red   ");
}

// The bad word is in the table from the start and the cursor goes past it without trouble. It is
// refused when the 19th Down would scroll record 0 away: the list stays, and the cursor jumps from
// record 18 to the refused field.
TEST_F(form_engine_test, refused_check_on_a_leaving_row_stops_the_scroll) {
    set_word(0, "bad");
    press(repeat(k::down, 19));
    EXPECT_EQ(engine().first_visible_record(), 0u);
    EXPECT_EQ(engine().current_record(), 0u);
    EXPECT_EQ(engine().current_field(), word_field);
    EXPECT_EQ(screen.description, form_refused_text);
    EXPECT_EQ(screen.cursor_row, first_row);
    EXPECT_EQ(screen.cursor_col, word_col);
}

// Page Down takes the top from 0 to 11, so records 0 to 10 leave together. Their checks run from
// the top down.
TEST_F(form_engine_test, page_down_checks_every_leaving_row) {
    press(k::page_down);
    ASSERT_EQ(engine().first_visible_record(), 11u);
    ASSERT_EQ(calls.size(), 11u);
    for (std::size_t r = 0; r < 11; ++r) EXPECT_EQ(calls[r].record, r);
}

TEST_F(form_engine_test, check_context_gives_record_after_scrolling) {
    // Page Down leads to record 19 on list row 8, so a check that was given the row instead of the
    // record would be noticed.
    press({k::page_down, k::tab, k::tab});
    type("none");
    press(k::tab);
    ASSERT_FALSE(calls.empty());
    // Page Down has already logged the records that left, so the run for this field is the last
    // one.
    EXPECT_EQ(calls.back().record, 19u);
}

TEST_F(form_engine_test, f10_checks_every_field_on_screen_not_passed) {
    press({k::tab, k::tab});
    type("blue");
    press(k::tab);  // record 0 passes here
    // Forgets the run made by Tab, leaving the log to F10.
    calls.clear();
    press(k::f10);
    // Nineteen records are on screen and record 0 has passed already, which leaves 1 to 18.
    // Records further down have not been shown and are not checked.
    ASSERT_EQ(calls.size(), 18u);
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].record, i + 1);
    EXPECT_TRUE(engine().asking());
    EXPECT_EQ(screen.description, form_exit_question);
    EXPECT_EQ(screen.description_kind_shown, description_kind::question);
}

// A record the user did not touch can hold F10 back. The cursor is taken to it, no question is
// asked, and once the word is right the same key goes through.
TEST_F(form_engine_test, refused_check_stops_f10) {
    set_word(5, "bad");
    EXPECT_FALSE(press(k::f10));
    EXPECT_FALSE(engine().asking());
    EXPECT_EQ(engine().current_record(), 5u);
    EXPECT_EQ(engine().current_field(), word_field);
    EXPECT_EQ(screen.description, form_refused_text);
    EXPECT_EQ(screen.beeps, 1u);
    press(k::home);
    type("red");
    EXPECT_FALSE(press(k::f10));
    EXPECT_TRUE(engine().asking());
}

TEST_F(form_engine_test, f10_checks_current_field_first) {
    // Two words would be refused, this one and the typed one. A single run in the log shows that
    // F10 stopped at the field with the cursor and did not go on to record 5.
    set_word(5, "bad");
    press({k::tab, k::tab});
    type("pink");
    press(k::f10);
    EXPECT_EQ(engine().current_record(), 0u);
    ASSERT_EQ(calls.size(), 1u);
}

// ---- when edits reach the table

TEST_F(form_engine_test, f10_confirmed_copies_changed_fields) {
    type("42");
    press({k::tab, k::tab});
    type("blue");
    // Typed text is held by the engine even after the cursor has left the field; the table gets it
    // at the confirmed F10.
    EXPECT_EQ(table[0].a, 0);
    EXPECT_EQ(press({k::f10, ch('y')}), form_result::accept);
    EXPECT_EQ(table[0].a, 42);
    EXPECT_EQ(word(0), "Blue  ");  // trailing blanks kept
    EXPECT_EQ(table[1].a, 1);
}

TEST_F(form_engine_test, number_text_is_read_digit_by_digit) {
    press(repeat(k::down, 2));
    // The blank inside is skipped rather than ending the number, so "1 5" is read as 15.
    type("1 5");
    press(k::tab);
    // Two blanks fill B, and a field without a digit is read as 0.
    type("  ");
    EXPECT_EQ(press({k::f10, ch('y')}), form_result::accept);
    EXPECT_EQ(table[2].a, 15);
    EXPECT_EQ(table[2].b, 0);
}

// The records stay on screen here, so nothing was written before Esc. Compare the next test, where
// scrolling has already stored a value.
TEST_F(form_engine_test, esc_confirmed_copies_nothing) {
    type("42");
    press({k::tab, k::tab});
    type("blue");
    press(k::tab);
    EXPECT_EQ(press({k::esc, ch('y')}), form_result::cancel);
    EXPECT_EQ(table[0].a, 0);
    EXPECT_EQ(word(0), "Red");
}

TEST_F(form_engine_test, rows_scrolling_off_reach_the_table_first) {
    type("42");
    press(k::down);
    type("43");
    // From record 1 to 19: the list moves by one, so record 0 is written while record 1 keeps its
    // 43 in the engine.
    press(repeat(k::down, 18));  // record 0 scrolls off, record 1 stays
    EXPECT_EQ(table[0].a, 42);
    EXPECT_EQ(table[1].a, 1);
    EXPECT_EQ(word(0), "Red   ");  // checked on the way out and shown again as "Red"
    EXPECT_EQ(engine().field_text(1, a_field), "43 ");
    EXPECT_EQ(press({k::esc, ch('y')}), form_result::cancel);
    EXPECT_EQ(table[0].a, 42);  // already there: the editor decides what ESC restores
    EXPECT_EQ(table[1].a, 1);
}

// Record 0 is written when it leaves and read again when it comes back. It shows the typed 42, but
// no longer as an unsaved change.
TEST_F(form_engine_test, row_scrolled_back_shows_the_table) {
    type("42");
    press(repeat(k::down, 19));
    press(repeat(k::up, 19));
    EXPECT_EQ(engine().field_text(0, a_field), "42 ");
    EXPECT_FALSE(engine().field_changed(0, a_field));
}

TEST_F(form_engine_test, too_wide_number_is_shown_as_stars_and_kept) {
    // Three digits do not fit in two positions, so stars are drawn. The field is not typed in, and
    // F10 must then leave the number alone instead of reading the stars as one.
    table[0].b = 200;  // a "UU" field cannot show it
    engine();
    EXPECT_EQ(screen.text_at(first_row, a_col + 5, 2), "**");
    EXPECT_EQ(press({k::f10, ch('y')}), form_result::accept);
    EXPECT_EQ(table[0].b, 200);
}

// The first character clears the stars, giving "7 " and not "7*". From then on the field is an
// ordinary edit and F10 stores 7.
TEST_F(form_engine_test, typing_into_a_too_wide_number_starts_from_blanks) {
    table[0].b = 200;
    press(k::tab);
    type("7");
    EXPECT_EQ(engine().field_text(0, b_field), "7 ");
    EXPECT_EQ(press({k::f10, ch('y')}), form_result::accept);
    EXPECT_EQ(table[0].b, 7);
}

// ---- the questions

struct question_case {
    const char* name;
    key_event ending;
    key_event answer;
    // Empty when the form stays open. The beeps then tell the two reasons apart: none for n, one
    // for a key that is no answer.
    std::optional<form_result> result;
    std::size_t beeps;
};

class form_question_test : public form_engine_test,
                           public ::testing::WithParamInterface<question_case> {};

// n takes the question back with the typed text still there, and a
// later F10 saves it.
TEST_P(form_question_test, answers) {
    const question_case& c = GetParam();
    type("42");
    EXPECT_FALSE(press(c.ending));
    EXPECT_TRUE(engine().asking());
    // The two ways out have different questions; the key of the case decides which is expected.
    EXPECT_EQ(screen.description, c.ending == k::f10 ? form_exit_question : form_quit_question);
    EXPECT_EQ(press(c.answer), c.result);
    EXPECT_EQ(screen.beeps, c.beeps);
    if (!c.result) {
        // No beep means that n was understood and the question is gone. With a beep the question
        // must still be open.
        bool back = c.beeps == 0;
        EXPECT_EQ(engine().asking(), !back);
        if (back) {
            EXPECT_EQ(engine().field_text(0, a_field), "42 ");
            // The cursor is back behind the typed 42, where it was when the question came up.
            EXPECT_EQ(engine().cursor(), 2u);
            EXPECT_EQ(screen.description, "A value.");
            EXPECT_EQ(table[0].a, 0);
            EXPECT_EQ(press({k::f10, ch('y')}), form_result::accept);
            EXPECT_EQ(table[0].a, 42);
        }
    }
}

// Both letters work in either case. Esc is no answer to the exit question: it beeps and leaves the
// question open instead of starting to quit.
INSTANTIATE_TEST_SUITE_P(
    cases, form_question_test,
    ::testing::Values(question_case{"exit_y", k::f10, ch('y'), form_result::accept, 0},
                      question_case{"exit_Y", k::f10, ch('Y'), form_result::accept, 0},
                      question_case{"exit_n", k::f10, ch('n'), std::nullopt, 0},
                      question_case{"exit_N", k::f10, ch('N'), std::nullopt, 0},
                      question_case{"exit_other_key", k::f10, ch('x'), std::nullopt, 1},
                      question_case{"exit_esc", k::f10, k::esc, std::nullopt, 1},
                      question_case{"quit_y", k::esc, ch('y'), form_result::cancel, 0},
                      question_case{"quit_Y", k::esc, ch('Y'), form_result::cancel, 0},
                      question_case{"quit_n", k::esc, ch('n'), std::nullopt, 0},
                      question_case{"quit_N", k::esc, ch('N'), std::nullopt, 0},
                      question_case{"quit_other_key", k::esc, k::enter, std::nullopt, 1}),
    case_name<question_case>);

// ---- the choice list

TEST_F(form_engine_test, f2_opens_list_below_a_field_in_the_upper_half) {
    press({k::tab, k::tab, k::f2});
    ASSERT_TRUE(engine().choice_list_open());
    // The box is given as row, column, height and width. It starts on the row below the field and
    // one column to its left, so the choices line up with the field's text. Three choices and two
    // border rows make 5; the longest word, four letters, and two border columns make 6.
    EXPECT_EQ(screen.list_box, (screen_box{first_row + 1, word_col - 1, 5, 6}));
    EXPECT_EQ(screen.description, choice_list_hint);
    EXPECT_EQ(screen.text_at(first_row + 2, word_col, 4), "Red ");
    EXPECT_EQ(screen.text_at(first_row + 4, word_col, 4), "None");
    EXPECT_EQ(screen.selected_row, 0u);  // the field's own text
}

TEST_F(form_engine_test, f2_opens_list_above_a_field_in_the_lower_half) {
    press(repeat(k::down, 15));
    press({k::tab, k::tab, k::f2});
    // Record 15 is on screen row 17. A box of five rows then covers rows 12 to 16 and ends just
    // above the field.
    const std::size_t row = first_row + 15;
    EXPECT_EQ(screen.list_box, (screen_box{row - 5, word_col - 1, 5, 6}));
}

TEST_F(form_engine_test, f2_enter_puts_row_in_field_and_check_runs_on_leaving) {
    // Right puts the cursor at position 1 first, to show that a pick from the list leaves the
    // cursor where it was.
    press({k::tab, k::tab, k::right, k::f2, k::down, k::enter});
    EXPECT_FALSE(engine().choice_list_open());
    EXPECT_EQ(engine().field_text(0, word_field), "Blue  ");
    EXPECT_TRUE(engine().field_changed(0, word_field));
    EXPECT_EQ(engine().current_field(), word_field);
    EXPECT_EQ(engine().cursor(), 1u);
    EXPECT_EQ(screen.text_at(first_row + 1, 1, 8), "Item1   ");  // what was under the list is back
    EXPECT_EQ(screen.description, "A colour (F2 for list).");
    // Picking a row fills the field like typing does: the check waits until the cursor leaves.
    EXPECT_TRUE(calls.empty());
    press(k::tab);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].changed);
    EXPECT_EQ(press({k::f10, ch('y')}), form_result::accept);
    EXPECT_EQ(word(0), "Blue  ");
}

// While the list is open Esc belongs to it. It closes the list without asking to quit, and the
// rows passed on the way do not touch the field.
TEST_F(form_engine_test, f2_escape_leaves_field_as_it_was) {
    press({k::tab, k::tab, k::f2, k::down, k::down, k::esc});
    EXPECT_FALSE(engine().choice_list_open());
    EXPECT_FALSE(engine().asking());
    EXPECT_EQ(engine().field_text(0, word_field), "Red   ");
    EXPECT_FALSE(engine().field_changed(0, word_field));
}

// The list opens on the field's present word, None in row 2, so one Up from there reaches Blue.
TEST_F(form_engine_test, f2_selects_the_row_matching_the_field) {
    set_word(0, "None");
    press({k::tab, k::tab, k::f2});
    EXPECT_EQ(screen.selected_row, 2u);
    press({k::up, k::enter});
    EXPECT_EQ(engine().field_text(0, word_field), "Blue  ");
}

TEST_F(form_engine_test, long_choice_list_scrolls_within_its_box) {
    form_layout layout = make_layout();
    std::vector<std::string> rows;
    for (int i = 0; i < 40; ++i) rows.push_back("Row" + std::to_string(i));
    // Forty rows are more than the screen can hold. None of them is the field's Red, so the list
    // opens on its first row.
    layout.fields[word_field].choices = rows;
    engine_.emplace(layout, screen);
    engine_->start();
    press({k::tab, k::tab, k::f2});
    // Below screen row 2 down to row 23: 21 rows of box, 19 of them list rows.
    ASSERT_EQ(screen.list_box, (screen_box{first_row + 1, word_col - 1, 21, 7}));
    // Nineteen rows further is Row19. selected_row counts within the visible part, so it reads 18,
    // the bottom row, after the list has scrolled by one.
    press(k::page_down);
    EXPECT_EQ(screen.selected_row, 18u);
    EXPECT_EQ(screen.text_at(first_row + 2 + 18, word_col, 5), "Row19");
    // With Row39 at the bottom, 39 - 18 = 21 is the row at the top.
    press(k::end);
    EXPECT_EQ(screen.selected_row, 18u);
    EXPECT_EQ(screen.text_at(first_row + 2 + 18, word_col, 5), "Row39");
    EXPECT_EQ(screen.text_at(first_row + 2, word_col, 5), "Row21");
    press(k::home);
    EXPECT_EQ(screen.selected_row, 0u);
    EXPECT_EQ(screen.text_at(first_row + 2, word_col, 5), "Row0 ");
    // Up on the first row stays there, so Enter takes Row0.
    press({k::up, k::enter});
    EXPECT_EQ(engine().field_text(0, word_field), "Row0  ");
}

// Letters typed in the list add up to a search text. If no row starts with the longer text, the
// new letter is tried alone: b finds Blue, then N finds None because "bn" finds nothing.
TEST_F(form_engine_test, f2_list_moves_to_the_row_that_starts_with_the_typed_letters) {
    press({k::tab, k::tab, k::f2});
    ASSERT_TRUE(screen.list_open());
    press(ch('b'));
    EXPECT_EQ(screen.selected_row, 1u);
    press(ch('N'));  // no row starts with "bn": a new search
    EXPECT_EQ(screen.selected_row, 2u);
    press(ch('x'));  // no row starts with x: refused, the selection stays
    EXPECT_EQ(screen.selected_row, 2u);
    EXPECT_EQ(screen.beeps, 1u);
    press(k::enter);
    EXPECT_EQ(engine().field_text(0, word_field), "None  ");
}

// The first match from the top wins, so br gives Bronze although two more rows fit. A search text
// longer than the row it resembles finds nothing, and an empty one finds nothing rather than the
// first row.
TEST(choice_list_find_test, first_row_starting_with_the_letters_case_ignored) {
    const std::vector<std::string> rows{"Bronze", "Brick Making", "bridge", "None"};
    EXPECT_EQ(row_starting_with(rows, "br"), 0u);
    EXPECT_EQ(row_starting_with(rows, "BRI"), 1u);
    EXPECT_EQ(row_starting_with(rows, "bridge"), 2u);
    EXPECT_EQ(row_starting_with(rows, "bridges"), std::nullopt);
    EXPECT_EQ(row_starting_with(rows, ""), std::nullopt);
}

TEST_F(form_engine_test, f2_without_list_says_no_choices) {
    // The form starts in A, which has no choices. The message stays until the cursor moves on,
    // when the next field's help takes the line.
    press(k::f2);
    EXPECT_FALSE(engine().choice_list_open());
    EXPECT_EQ(screen.description, form_no_choices_text);
    EXPECT_EQ(screen.beeps, 1u);
    press(k::tab);
    EXPECT_EQ(screen.description, "B value.");
}

// ---- what differs from the file

TEST_F(form_engine_test, values_that_differ_from_the_file_are_drawn_as_changed) {
    // Copied before the next line changes the table, so B of record 3 is the one value that
    // differs when the form starts.
    std::vector<item_rec> disk = table;  // what the file holds
    table[3].b = 7;                      // kept by an earlier F10, not yet written
    form_layout layout = make_layout();
    std::span<item_rec> on_disk(disk);
    layout.fields[a_field].on_disk = bind_number(on_disk, &item_rec::a);
    layout.fields[b_field].on_disk = bind_number(on_disk, &item_rec::b);
    layout.fields[word_field].on_disk = bind_text(on_disk, &item_rec::word);
    // A separate engine, as the fixture's own layout has no file values. Keys therefore go to it
    // directly; press would build and use the fixture's engine.
    form_engine marked(layout, screen);
    marked.start();
    const std::size_t b_col = a_col + 5;
    EXPECT_EQ(screen.role_at(first_row + 3, b_col), form_role::changed_field);
    EXPECT_EQ(screen.role_at(first_row + 2, b_col), form_role::field);
    EXPECT_EQ(screen.role_at(first_row + 3, a_col), form_role::field);

    // Typed, then left: marked. Typed back to the file's value: not.
    marked.handle_key(ch('9'));
    // The field with the cursor is drawn in a role of its own, so the mark can be seen on the
    // screen only after Tab has left the field.
    marked.handle_key(k::tab);
    EXPECT_EQ(screen.role_at(first_row, a_col), form_role::changed_field);
    marked.handle_key(k::back_tab);
    marked.handle_key(ch('0'));
    marked.handle_key(k::tab);
    EXPECT_EQ(screen.role_at(first_row, a_col), form_role::field);

    // Texts compare without their trailing blanks.
    marked.handle_key(k::tab);
    for (char c : std::string("Blue")) marked.handle_key(ch(c));
    marked.handle_key(k::tab);
    EXPECT_EQ(screen.role_at(first_row, word_col), form_role::changed_field);
    marked.handle_key(k::back_tab);
    // The field now holds "Red   " and the file "Red". Were the blanks compared too, this field
    // would stay marked.
    for (char c : std::string("Red")) marked.handle_key(ch(c));
    marked.handle_key(k::tab);
    EXPECT_EQ(screen.role_at(first_row, word_col), form_role::field);
    // A field without the file's value is never marked.
    EXPECT_FALSE(make_layout().fields[a_field].on_disk.has_value());
}

// ---- the mouse

key_event click(std::size_t row, std::size_t col) {
    // Takes the row and column on the screen, border included, so the column constants can be used
    // as they are.
    return key_event::mouse(key_code::click, static_cast<int>(row), static_cast<int>(col));
}
const key_event wheel_down = key_event::mouse(key_code::wheel_down, 5, 5);
const key_event wheel_up = key_event::mouse(key_code::wheel_up, 5, 5);

// A second suite for the movement test, under the name mouse. A click puts the cursor on the
// position hit, here the third of the word. Column 9 lies between the name, which ends at 8, and
// A, which starts at 11, so that click does nothing. One notch of the wheel is three records:
// seven lead to record 21 and the top to 21 - 18 = 3.
INSTANTIATE_TEST_SUITE_P(
    mouse, form_movement_test,
    ::testing::Values(
        movement_case{
            "click_on_a_field", {click(first_row + 4, word_col + 2)}, 4, word_field, 0, 2},
        movement_case{
            "click_on_a_name_goes_to_the_first_field", {click(first_row + 6, 3)}, 6, a_field, 0, 0},
        movement_case{
            "click_outside_every_field", {click(first_row + 3, 9), click(1, 40)}, 0, a_field, 0, 0},
        movement_case{"wheel_down_three_records", {wheel_down, wheel_down}, 6, a_field, 0, 0},
        movement_case{"wheel_scrolls_the_list", std::vector<key_event>(7, wheel_down), 21, a_field,
                      3, 0},
        movement_case{
            "wheel_up_stops_at_the_first", {wheel_down, wheel_up, wheel_up}, 0, a_field, 0, 0}),
    case_name<movement_case>);

// The first click comes from another field, so 5 replaces the 12 even though the second position
// was hit. The second click stays in the field and sets the cursor to that position, and 7 follows
// the 5.
TEST_F(form_engine_test, first_key_after_a_click_replaces_and_a_click_in_the_field_types_over) {
    press({click(first_row + 12, a_col + 1), ch('5')});
    EXPECT_EQ(engine().field_text(12, a_field), "5  ");
    press({click(first_row + 12, a_col + 1), ch('7')});
    EXPECT_EQ(engine().field_text(12, a_field), "57 ");
}

TEST_F(form_engine_test, mouse_leaves_a_question_alone_and_scrolls_a_choice_list) {
    press(k::esc);
    ASSERT_TRUE(engine().asking());
    // While a question is open the mouse is ignored without a beep, unlike a key that is no
    // answer.
    press({click(first_row, a_col), wheel_down});
    EXPECT_TRUE(engine().asking());
    EXPECT_EQ(screen.beeps, 0u);
    press(ch('n'));
    // In an open list the wheel moves the selection, here to the last of the three rows, and the
    // records behind stay where they are.
    press({k::tab, k::tab, k::f2, wheel_down});
    ASSERT_TRUE(engine().choice_list_open());
    EXPECT_EQ(screen.selected_row, 2u);
}

// ---- help

TEST_F(form_engine_test, f1_shows_purpose_and_keys_and_any_key_closes_it) {
    form_layout layout = make_layout();
    layout.purpose = "Edits the items.";
    form_engine help_engine(layout, screen);
    help_engine.start();
    // Kept to show later that closing the help draws this row as it was.
    const std::string before = screen.line(first_row);
    help_engine.handle_key(key_event::of(key_code::f1));
    ASSERT_TRUE(help_engine.help_open());
    const std::vector<std::string> lines = help_engine.help_lines();
    EXPECT_EQ(lines.front(), "Edits the items.");
    EXPECT_EQ(lines.back(), help_box_close_hint);
    // The form's keys are there, by their names in a column as wide as the
    // widest ("Ctrl-Home, Ctrl-End") and two blanks, and their words.
    for (std::string_view line :
         {"F10                  save the form (asks y/n first)", "Enter, Tab           next field",
          "F2                   list of choices, in the fields that have one",
          "F1                   this help"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    // The help is drawn in the same kind of box as the choice list, so its place is read from
    // there. The row after the top border is the first with text.
    const std::size_t box_row = screen.list_box.row;
    EXPECT_NE(screen.line(box_row + 1).find("Edits the items."), std::string::npos);
    // The key that closes it does nothing else.
    help_engine.handle_key(ch('7'));
    EXPECT_FALSE(help_engine.help_open());
    EXPECT_FALSE(screen.list_open());
    EXPECT_EQ(screen.line(first_row), before);
    EXPECT_EQ(help_engine.field_text(0, a_field), "0  ");
    EXPECT_EQ(screen.description, "A value.");
}

// ---- drawing

TEST_F(form_engine_test, only_the_field_with_the_cursor_is_drawn_as_current) {
    engine();
    // Screen columns by field index, in the order in which the layout lists the fields.
    const std::array<std::size_t, 4> cols{1, a_col, a_col + 5, word_col};
    auto role_of = [&](std::size_t record, std::size_t field) {
        return screen.role_at(first_row + record, cols.at(field));
    };
    // The keys mix moves between fields and records with one edit, so the highlight is checked
    // after leaving a changed field too.
    for (const key_event& key : {k::tab, k::down, ch('5'), k::left, k::up, k::back_tab}) {
        const std::size_t record = engine().current_record();
        const std::size_t field = engine().current_field();
        press(key);
        EXPECT_EQ(role_of(engine().current_record(), engine().current_field()),
                  form_role::current_field);
        // The old field is looked at only if the cursor has left it. It must then be drawn as a
        // plain field, because this layout has no file values that could mark it.
        if (record != engine().current_record() || field != engine().current_field()) {
            EXPECT_EQ(role_of(record, field), form_role::field);
        }
    }
}

// ---- a plain form

struct plain_form {
    std::string file_name = "zoril0.sve";
    grid_surface screen;

    // The field is bound to file_name of this object, so the object has to stay alive while the
    // form runs.
    form_layout layout() {
        form_layout l;
        // A window three rows high has one row inside its border, screen row 16, where both the
        // text and the field stand. The text is 17 characters long, so the field starts at column
        // 17.
        l.frame = {15, 0, 3, 80, "EDIT SAVED GAME FILE", frame_border::double_line};
        l.texts.push_back({0, 0, "Saved Game File: "});
        form_field name = plain_field(0, 17, text_picture(60), bind_text(file_name), "File.");
        l.fields = {name};
        l.options.ask_on_exit = false;
        l.options.ask_on_quit = false;
        // Enter normally goes on like Tab; in a form with a single field it would lead nowhere, so
        // here it accepts.
        l.options.enter_on_last_field_accepts = true;
        return l;
    }
};

TEST(plain_form_test, ends_without_questions) {
    struct ending_case {
        const char* name;
        std::string typed;
        key_event ending;
        form_result result;
        std::string file_name;
    };
    // A changed name is stored at the field's full width of 60: ten typed characters and 50
    // blanks, or one and 59. An unchanged name is not written at all, which is why zoril0.sve
    // comes back without blanks. The single a also shows that the first key clears the offered
    // name.
    const std::vector<ending_case> cases{
        {"enter_stores_padded_text", "game2.sve ", k::enter, form_result::accept,
         "game2.sve " + std::string(50, ' ')},
        {"enter_without_change_writes_nothing", "", k::enter, form_result::accept, "zoril0.sve"},
        {"f10_accepts_a_name_typed_over_the_offered_one", "a", k::f10, form_result::accept,
         "a" + std::string(59, ' ')},
        {"escape_cancels", "other", k::esc, form_result::cancel, "zoril0.sve"},
    };
    for (const ending_case& c : cases) {
        // A new form for each case, because an accepted one has changed its file name.
        plain_form form;
        scripted_keys keys;
        keys.add_text(c.typed);
        // The script must finish with the key that ends the form, as run_form goes on reading keys
        // until then.
        keys.add(c.ending);
        EXPECT_EQ(run_form(form.layout(), form.screen, keys), c.result) << c.name;
        EXPECT_EQ(form.file_name, c.file_name) << c.name;
        EXPECT_EQ(form.screen.text_at(16, 1, 17), "Saved Game File: ");
    }
}

TEST(plain_form_test, left_and_right_stay_in_a_single_field) {
    plain_form form;
    form_engine engine(form.layout(), form.screen);
    engine.start();
    // With no other field to go to, Left at the start stays instead of wrapping, and 70 Rights
    // stop at 59, the last of 60 positions.
    engine.handle_key(k::left);
    EXPECT_EQ(engine.cursor(), 0u);
    for (int i = 0; i < 70; ++i) engine.handle_key(k::right);
    EXPECT_EQ(engine.cursor(), 59u);
}

// Leader-like grid: fields at fixed rows, some places empty.
TEST(plain_form_test, fields_at_fixed_rows_move_by_row_and_wrap) {
    std::array<std::array<char, 14>, 4> traits{};
    form_layout layout;
    layout.frame.title = "GRID";
    auto field_at = [&](std::size_t row, std::size_t col, std::size_t i) {
        return plain_field(row, col, text_picture(13), bind_text(traits[i]),
                           "Trait " + std::to_string(i));
    };
    form_field name = plain_field(2, 1, text_picture(13), bind_text(traits[3]));
    name.display_only = true;
    // Two fields share row 2 and a third stands alone on row 3. The name comes first in the list
    // but is no stop, so the form starts at index 1.
    layout.fields = {name, field_at(2, 20, 0), field_at(2, 40, 1), field_at(3, 60, 2)};
    grid_surface screen;
    form_engine engine(layout, screen);
    engine.start();
    EXPECT_EQ(engine.current_field(), 1u);
    // Row 3 has a single field, at column 60, and Down takes it although it is far to the right. A
    // second Down finds no row below and stays.
    engine.handle_key(k::down);
    EXPECT_EQ(engine.current_field(), 3u);
    engine.handle_key(k::down);
    EXPECT_EQ(engine.current_field(), 3u);
    engine.handle_key(k::up);
    EXPECT_EQ(engine.current_field(), 2u);  // the closest column on the row above
    // From field 2 the first Tab goes to field 3, the second past the end and over the name to
    // field 1.
    engine.handle_key(k::tab);
    engine.handle_key(k::tab);
    EXPECT_EQ(engine.current_field(), 1u);  // wrapped past the last field
    EXPECT_EQ(engine.current_record(), 0u);
    // The border adds one to row and column: 2 and 20 inside the window are 3 and 21 on the
    // screen.
    EXPECT_EQ(screen.cursor_row, 3u);
    EXPECT_EQ(screen.cursor_col, 21u);
}

// ---- layouts that cannot work

TEST(form_layout_test, refuses_fields_that_cannot_work) {
    std::int16_t value = 0;
    std::string text;
    struct bad_case {
        const char* name;
        form_field field;
    };
    // A field of 9 at column 70 ends at 79, one past the inside of the window; the layout that
    // must pass has it at 69 and ends at 78. Five digits can say 99999, more than the 32767 a
    // 16-bit number holds. The other cases have a row below the window, pictures that cannot be
    // used, letters in a number and a binding with nothing to read from.
    const std::vector<bad_case> cases{
        {"past_right_edge", plain_field(0, 70, text_picture(9), bind_text(text))},
        {"below_window", plain_field(20, 0, text_picture(3), bind_text(text))},
        {"bad_picture", plain_field(0, 0, "XZX", bind_text(text))},
        {"empty_picture", plain_field(0, 0, "", bind_text(text))},
        {"number_taking_letters", plain_field(0, 0, "UX", bind_number(value))},
        {"number_too_wide", plain_field(0, 0, digit_picture(5), bind_number(value))},
        {"no_getter", plain_field(0, 0, "X", text_binding{})},
    };
    for (const bad_case& c : cases) {
        form_layout layout;
        // One field per layout, so an exception can have no other cause than the field of the
        // case.
        layout.fields = {c.field};
        EXPECT_THROW(validate_form_layout(layout), std::invalid_argument) << c.name;
    }
    form_layout fine;
    fine.fields = {plain_field(0, 69, text_picture(9), bind_text(text))};
    EXPECT_NO_THROW(validate_form_layout(fine));
}

}  // namespace
}  // namespace zor::screen
