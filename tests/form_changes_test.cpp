// Undo, redo and revert in a form: what the fields, their change marks,
// the description line and, once the form is kept, the table end up with.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form_test_support.h"
#include "screen/form_bindings.h"
#include "screen/form_engine.h"
#include "screen/form_messages.h"

namespace zor::screen {
namespace {

using testing::ch;
using testing::grid_surface;

const key_event tab = key_event::of(key_code::tab);
const key_event down = key_event::of(key_code::down);
const key_event enter = key_event::of(key_code::enter);
const key_event f2 = key_event::of(key_code::f2);
const key_event ctrl_end = key_event::of(key_code::ctrl_end);
const key_event undo = key_event::of(key_code::ctrl_u);
const key_event redo = key_event::of(key_code::ctrl_r);
const key_event revert = key_event::of(key_code::ctrl_e);

using testing::a_field, testing::b_field, testing::word_field;
using testing::item_count;
using testing::item_rec;

// The NULs go in first, so a shorter word leaves no tail of a longer one behind. The text has to
// fit in the word array.
void set_word(item_rec& item, std::string_view text) {
    item.word.fill('\0');
    std::copy(text.begin(), text.end(), item.word.begin());
}

// Thirty items in a record list: a display-only name, A (three digits), B
// (two) and a word with a list of choices, each marked against the file.
// In the file item 2's A is 2, in the table 7; item 0's B, 150, is too
// wide for its field.
struct items {
    // The numbers follow the record: item 12 gets A 12 and B 2. The remainder keeps B to a single
    // digit, which its two-digit field can show; item 0 is made the exception further down.
    items() : table(item_count) {
        for (std::size_t r = 0; r < item_count; ++r) {
            const std::string name = "Item" + std::to_string(r);
            std::copy(name.begin(), name.end(), table[r].name.begin());
            table[r].a = static_cast<std::int16_t>(r);
            table[r].b = static_cast<std::int16_t>(r % 10);
            set_word(table[r], "Red");
        }
        table[0].b = 150;
        // The file's copy is taken between the two special values. B's 150 is set before it, so
        // file and table agree and that field starts unmarked although it shows stars. Item 2's A
        // is changed after it, so that field starts marked and Ctrl-E has something to bring back.
        // The cases depend on this order.
        on_disk = table;
        table[2].a = 7;
    }

    // The bindings are made from spans, which refer to the two vectors without owning them. The
    // items object has to outlive an engine built from this layout, and the vectors must keep
    // their size meanwhile.
    form_layout layout() {
        const std::span<item_rec> here(table);
        const std::span<item_rec> disk(on_disk);
        form_layout made;
        made.frame.title = "ITEM EDITOR";
        // Nineteen of the thirty records are on screen at a time, so Ctrl-End makes item 11 the
        // first one shown and takes item 0 off the screen. The cases that cross records rely on
        // that.
        made.records = form_record_list{1, 0, 19, item_count};
        form_field name = list_field(0, text_picture(8), bind_text(here, &item_rec::name));
        name.display_only = true;
        form_field a = list_field(10, digit_picture(3), bind_number(here, &item_rec::a));
        // This second binding reads the same member from the file's copy. The mark and Ctrl-E go
        // by this value, not by the one the form started with: for item 2 that is 2, not 7.
        a.on_disk = bind_number(disk, &item_rec::a);
        a.label = "A";  // as the screen names it; the rules text says "a"
        a.key = "a";
        form_field b = list_field(15, digit_picture(2), bind_number(here, &item_rec::b));
        b.on_disk = bind_number(disk, &item_rec::b);
        b.label = "B";
        b.key = "b";
        form_field word = list_field(20, text_picture(6), bind_text(here, &item_rec::word));
        word.on_disk = bind_text(disk, &item_rec::word);
        word.label = "Word";
        word.key = "word";
        word.choices = {"Red", "Blue", "None"};
        // The loop goes through pointers because it has to change the local fields before they are
        // copied into the layout. The record's name is what puts Item0 into a line such as
        // "undone: Item0 A 6 -> 0". The name field itself cannot be edited and goes without.
        for (form_field* field : {&a, &b, &word})
            field->record_name = bind_text(here, &item_rec::name);
        // The order here has to agree with the indices a_field, b_field and word_field, which the
        // cases use.
        made.fields = {name, a, b, word};
        return made;
    }

    std::vector<item_rec> table;
    std::vector<item_rec> on_disk;
};

// The expected look of one field after the last key. The text has the field's full width, so A's 6
// is written "6  ". Marked means that the value differs from the file, not that somebody typed it.
struct shown_field {
    std::size_t record;
    std::size_t field;
    std::string text;
    bool marked;
};

// What the table holds once the form is kept with F10.
struct kept_values {
    // The defaults are the table as the constructor of items leaves it, so a case that ends in {}
    // says that keeping the form changes nothing. A change to that constructor has to be repeated
    // here.
    std::int16_t a0 = 0;
    std::int16_t a2 = 7;
    std::int16_t a29 = 29;
    std::int16_t b0 = 150;
    std::string word0 = "Red";
};

struct change_case {
    const char* name;
    std::vector<key_event> keys;
    std::string description;
    // Counted over the whole run of keys: a redo that finds nothing still counts when an undo
    // follows it.
    std::size_t beeps;
    field_position cursor;
    std::vector<shown_field> fields;
    kept_values kept;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of change_case. It makes a failure show the case's name instead of the bytes of the struct.
void PrintTo(const change_case& c, std::ostream* out) { *out << c.name; }

// Takes the list by value and returns it with one key event added per character. For example,
// then(with({ch('6'), tab, tab}, "Blue"), {tab, undo}) makes 3 + 4 + 2 = 9 keys.
std::vector<key_event> with(std::vector<key_event> keys, std::string_view typed) {
    for (char c : typed) keys.push_back(ch(c));
    return keys;
}

std::vector<key_event> then(std::vector<key_event> keys, const std::vector<key_event>& more) {
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

class form_changes_test : public ::testing::TestWithParam<change_case> {};

// Works in two halves: the form's own view is compared while the form is still open, then F10 and
// y keep it and the table is read. A value can look right in its field and still be stored
// wrongly, so both are needed.
TEST_P(form_changes_test, fields_marks_description_and_table) {
    const change_case& c = GetParam();
    // The data and the screen are declared before the engine that uses them, so they are destroyed
    // after it.
    items data;
    grid_surface screen;
    form_engine engine(data.layout(), screen);
    engine.start();
    // None of these keys may end the form. ASSERT stops the test if one does, because the
    // comparisons below would then look at a finished form.
    for (const key_event& key : c.keys) ASSERT_FALSE(engine.handle_key(key).has_value());

    EXPECT_EQ(screen.description, c.description);
    EXPECT_EQ(screen.beeps, c.beeps);
    EXPECT_EQ(engine.current_record(), c.cursor.record);
    EXPECT_EQ(engine.current_field(), c.cursor.field);
    // The cursor's record is on screen and the next character starts a new value.
    EXPECT_LE(engine.first_visible_record(), c.cursor.record);
    EXPECT_EQ(engine.cursor(), 0u);
    // A case lists just the fields it is about, and their records must be on screen at the end,
    // since field_text throws for a record that has scrolled off. The case that ends on item 29
    // therefore checks item 0 through the table alone.
    for (const shown_field& f : c.fields) {
        EXPECT_EQ(engine.field_text(f.record, f.field), f.text) << f.record << "/" << f.field;
        EXPECT_EQ(engine.field_marked(f.record, f.field), f.marked) << f.record << "/" << f.field;
    }

    // F10 only asks its question and gives no result yet; the y that follows ends the form.
    ASSERT_FALSE(engine.handle_key(key_event::of(key_code::f10)).has_value());
    ASSERT_EQ(engine.handle_key(ch('y')), form_result::accept);
    EXPECT_EQ(data.table[0].a, c.kept.a0);
    EXPECT_EQ(data.table[2].a, c.kept.a2);
    EXPECT_EQ(data.table[29].a, c.kept.a29);
    EXPECT_EQ(data.table[0].b, c.kept.b0);
    // Reads up to the first NUL. A word that went through the form is stored padded, as "Blue  ",
    // so the next line cuts the trailing blanks off. For a word of nothing but blanks the search
    // gives npos, and npos + 1 wraps to 0, which makes an empty text.
    const std::string word(data.table[0].word.data());
    EXPECT_EQ(word.substr(0, word.find_last_not_of(' ') + 1), c.kept.word0);
}

// A typed value becomes a change when the cursor leaves the field or when Ctrl-U or Ctrl-E is
// pressed in it. So 6, Ctrl-E, Ctrl-U ends with 6: typing and reverting are two changes, and just
// the second is undone. A pick from the F2 list is a change even if the cursor stays. With 6 and
// Blue entered, three undos take back Blue, take back 6, then find nothing and beep. Item 0's 150
// has to come from the remembered number, as its stars could not give it back.
INSTANTIATE_TEST_SUITE_P(
    cases, form_changes_test,
    ::testing::Values(change_case{"undo_a_value_left_behind",
                                  {ch('6'), tab, undo},
                                  "undone: Item0 A 6 -> 0",
                                  0,
                                  {0, a_field},
                                  {{0, a_field, "0  ", false}},
                                  {}},
                      change_case{"undo_what_is_typed_in_the_field_the_cursor_is_in",
                                  {ch('6'), undo},
                                  "undone: Item0 A 6 -> 0",
                                  0,
                                  {0, a_field},
                                  {{0, a_field, "0  ", false}},
                                  {}},
                      change_case{"undo_back_to_the_form_as_entered_then_nothing",
                                  then(with({ch('6'), tab, tab}, "Blue"), {tab, undo, undo, undo}),
                                  std::string(form_nothing_to_undo_text),
                                  1,
                                  {0, a_field},
                                  {{0, a_field, "0  ", false}, {0, word_field, "Red   ", false}},
                                  {}},
                      change_case{"undo_goes_back_one_change_at_a_time",
                                  then(with({ch('6'), tab, tab}, "Blue"), {tab, undo}),
                                  "undone: Item0 Word \"Blue\" -> \"Red\"",
                                  0,
                                  {0, word_field},
                                  {{0, a_field, "6  ", true}, {0, word_field, "Red   ", false}},
                                  {6, 7, 29, 150, "Red"}},
                      change_case{"redo_puts_it_back",
                                  {ch('6'), tab, undo, redo},
                                  "redone: Item0 A 0 -> 6",
                                  0,
                                  {0, a_field},
                                  {{0, a_field, "6  ", true}},
                                  {6, 7, 29, 150, "Red"}},
                      change_case{"nothing_to_redo_before_an_undo",
                                  {ch('6'), tab, redo},
                                  std::string(form_nothing_to_redo_text),
                                  1,
                                  {0, b_field},
                                  {{0, a_field, "6  ", true}},
                                  {6, 7, 29, 150, "Red"}},
                      change_case{"a_new_change_drops_what_redo_had",
                                  {ch('6'), tab, undo, ch('5'), tab, redo},
                                  std::string(form_nothing_to_redo_text),
                                  1,
                                  {0, b_field},
                                  {{0, a_field, "5  ", true}},
                                  {5, 7, 29, 150, "Red"}},
                      change_case{"undo_after_the_dropped_redo_takes_back_the_new_change",
                                  {ch('6'), tab, undo, ch('5'), tab, redo, undo},
                                  "undone: Item0 A 5 -> 0",
                                  1,
                                  {0, a_field},
                                  {{0, a_field, "0  ", false}},
                                  {}},
                      change_case{"revert_to_the_file_takes_the_mark_away",
                                  {down, down, revert},
                                  "reverted: Item2 A 7 -> 2",
                                  0,
                                  {2, a_field},
                                  {{2, a_field, "2  ", false}},
                                  {0, 2, 29, 150, "Red"}},
                      change_case{"undo_the_revert",
                                  {down, down, revert, undo},
                                  "undone: Item2 A 2 -> 7",
                                  0,
                                  {2, a_field},
                                  {{2, a_field, "7  ", true}},
                                  {}},
                      change_case{"revert_of_a_typed_value_is_a_change_of_its_own",
                                  {ch('6'), revert, undo},
                                  "undone: Item0 A 0 -> 6",
                                  0,
                                  {0, a_field},
                                  {{0, a_field, "6  ", true}},
                                  {6, 7, 29, 150, "Red"}},
                      change_case{"nothing_to_revert_where_the_file_value_is",
                                  {revert},
                                  std::string(form_nothing_to_revert_text),
                                  1,
                                  {0, a_field},
                                  {{0, a_field, "0  ", false}},
                                  {}},
                      change_case{"a_value_set_by_f2_is_one_change",
                                  {tab, tab, f2, down, enter, f2, down, enter, undo},
                                  "undone: Item0 Word \"None\" -> \"Blue\"",
                                  0,
                                  {0, word_field},
                                  {{0, word_field, "Blue  ", true}},
                                  {0, 7, 29, 150, "Blue"}},
                      change_case{"undo_across_records_scrolls_back",
                                  then(with({ch('6'), ctrl_end}, "9"), {tab, undo, undo}),
                                  "undone: Item0 A 6 -> 0",
                                  0,
                                  {0, a_field},
                                  {{0, a_field, "0  ", false}},
                                  {}},
                      change_case{
                          "redo_across_records_scrolls_again",
                          then(with({ch('6'), ctrl_end}, "9"), {tab, undo, undo, redo, redo}),
                          "redone: Item29 A 29 -> 9",
                          0,
                          {29, a_field},
                          {{29, a_field, "9  ", true}},
                          {6, 7, 9, 150, "Red"}},
                      // B of item 0 is too wide for its field: it comes back whole, after
                      // its record had scrolled off with another value.
                      change_case{"an_unfit_number_comes_back_whole",
                                  {tab, ch('5'), tab, ctrl_end, undo},
                                  "undone: Item0 B 5 -> 150",
                                  0,
                                  {0, b_field},
                                  {{0, b_field, "**", false}},
                                  {}},
                      change_case{"revert_an_unfit_number",
                                  {tab, ch('5'), tab, ctrl_end, undo, redo, revert},
                                  "reverted: Item0 B 5 -> 150",
                                  0,
                                  {0, b_field},
                                  {{0, b_field, "**", false}},
                                  {}}),
    [](const ::testing::TestParamInfo<change_case>& test) { return std::string(test.param.name); });

TEST(form_changes, f1_lists_the_keys) {
    items data;
    grid_surface screen;
    form_engine engine(data.layout(), screen);
    // The engine has not been started: the help lines can be had without drawing the form.
    const std::vector<std::string> lines = engine.help_lines();
    for (std::string_view key : {"Ctrl-U", "Ctrl-R", "Ctrl-E"}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [key](const std::string& line) {
            // Two blanks or more part the keys from their words, so a name found before the first
            // double blank stands in the keys column. In a line without the name, find gives npos,
            // which is less than no other position, so the line does not count.
            return line.find(key) < line.find("  ");  // in the keys column
        })) << key;
    }
}

}  // namespace
}  // namespace zor::screen
