// Where the movement keys take a form's cursor, without a surface: the
// engine's own tests (form_engine_test.cpp) check that the keys reach
// these moves and that the screen follows.

#include "screen/form_moves.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "screen/form_cursor.h"

namespace zor::screen {
namespace {

// Tables of cases drive the move functions over two fixed forms, a list of 30 records and a plain
// form with one. A case gives a starting position, written as record and then field index, and the
// position expected after one move; an empty optional means there is nowhere to go. The functions
// take the form's shape and return a target, so no case depends on the one before it. The cursor
// test at the end is different: its calls build on each other, so their order matters.
form_field field_at(std::size_t row, std::size_t col, bool display_only = false) {
    form_field field;
    field.row = row;
    field.col = col;
    field.picture = "XXX";
    field.display_only = display_only;
    return field;
}

// A record list of 30 records: a name the cursor never enters, then three fields.
const std::vector<form_field> list_fields{field_at(0, 0, true), field_at(0, 10), field_at(0, 15),
                                          field_at(0, 20)};
// Records run from 0 to 29 and the fields that can be entered from 1 to 3, so the first stop is
// {0, 1} and the last is {29, 3}.
const form_shape record_list{list_fields, 30, true};

// A plain form: a display-only name, two fields on row 2, one on row 3
// under the gap between them, one on row 5 far left.
const std::vector<form_field> plain_fields{field_at(2, 1, true), field_at(2, 20), field_at(2, 40),
                                           field_at(3, 35), field_at(5, 0)};
// There is one record here, so the record half of a position stays 0 and a vertical move has to go
// by the fields' rows and columns.
const form_shape plain{plain_fields, 1, false};

using pos = field_position;

struct neighbour_case {
    const char* name;
    const form_shape* shape;
    pos from;
    int direction;
    bool wrap;
    std::optional<pos> expected;
};

TEST(form_moves_test, neighbour_skips_fields_the_cursor_never_enters) {
    const std::vector<neighbour_case> cases{
        {"next_in_record", &record_list, {0, 1}, 1, true, pos{0, 2}},
        {"past_the_name_into_the_next_record", &record_list, {0, 3}, 1, true, pos{1, 1}},
        {"back_past_the_name", &record_list, {1, 1}, -1, true, pos{0, 3}},
        {"wraps_to_the_first", &record_list, {29, 3}, 1, true, pos{0, 1}},
        {"wraps_back_to_the_last", &record_list, {0, 1}, -1, true, pos{29, 3}},
        {"stops_at_the_last_without_wrap", &record_list, {29, 3}, 1, false, std::nullopt},
        {"stops_at_the_first_without_wrap", &record_list, {0, 0}, -1, false, std::nullopt},
        {"from_a_name_to_its_record", &record_list, {4, 0}, 1, false, pos{4, 1}},
        {"plain_form_in_field_order", &plain, {0, 2}, 1, true, pos{0, 3}},
    };
    for (const neighbour_case& c : cases) {
        EXPECT_EQ(neighbour(*c.shape, c.from, c.direction, c.wrap), c.expected) << c.name;
    }
    const std::vector<form_field> single{field_at(0, 0, true), field_at(0, 5)};
    // With wrap on, a lone field is its own neighbour: the search comes round to where it began.
    // The parentheses around pos{0, 1} stop the macro from splitting it at the comma.
    EXPECT_EQ(neighbour({single, 1, false}, {0, 1}, 1, true), (pos{0, 1}));
    const std::vector<form_field> none{field_at(0, 0, true)};
    // Wrapping with no field to enter must still end, with no result, after the search has gone
    // round the three records.
    EXPECT_EQ(neighbour({none, 3, true}, {0, 0}, 1, true), std::nullopt);
}

struct vertical_case {
    const char* name;
    const form_shape* shape;
    pos from;
    int direction;
    std::optional<pos> expected;
};

TEST(form_moves_test, up_and_down_go_to_the_record_or_the_row_beside) {
    // On the plain form the row is chosen before the column. Up from row 3, column 35 compares
    // columns 20 and 40 on row 2, which are 15 and 5 away, and takes 40. Down from the same field
    // passes the empty row 4 and takes row 5, although its field is 35 columns away.
    const std::vector<vertical_case> cases{
        {"record_below_same_field", &record_list, {3, 2}, 1, pos{4, 2}},
        {"record_above_same_field", &record_list, {3, 2}, -1, pos{2, 2}},
        {"none_above_the_first", &record_list, {0, 2}, -1, std::nullopt},
        {"none_below_the_last", &record_list, {29, 2}, 1, std::nullopt},
        {"nearest_row_then_closest_column", &plain, {0, 1}, 1, pos{0, 3}},
        {"closest_column_on_the_row_above", &plain, {0, 3}, -1, pos{0, 2}},
        {"skips_to_the_next_row_with_a_field", &plain, {0, 3}, 1, pos{0, 4}},
        {"nothing_below_the_last_row", &plain, {0, 4}, 1, std::nullopt},
    };
    for (const vertical_case& c : cases) {
        EXPECT_EQ(vertical_neighbour(*c.shape, c.from, c.direction), c.expected) << c.name;
    }
}

struct page_case {
    const char* name;
    pos from;
    // The first record on screen before the move; the expected page_move holds the new position
    // and the new top.
    std::size_t top;
    int direction;
    std::optional<page_move> expected;
};

TEST(form_moves_test, pages_move_by_the_rows_on_screen_and_stop_at_the_ends) {
    constexpr std::size_t visible = 19;
    // Cursor and top both move by 19 and are limited separately. The last full page starts at 30 -
    // 19 = 11, so paging down from record 0 gives record 19 but top 11. Paging up from record 24
    // with top 6 gives record 5 and top 0.
    const std::vector<page_case> cases{
        {"down_from_the_top", {0, 1}, 0, 1, page_move{{19, 1}, 11}},
        {"down_near_the_end_stops_at_the_last", {19, 1}, 11, 1, page_move{{29, 1}, 11}},
        {"down_at_the_last_does_nothing", {29, 1}, 11, 1, std::nullopt},
        {"up_from_mid_list", {24, 2}, 6, -1, page_move{{5, 2}, 0}},
        {"up_near_the_start_stops_at_the_first", {10, 2}, 0, -1, page_move{{0, 2}, 0}},
        {"up_at_the_first_does_nothing", {0, 2}, 0, -1, std::nullopt},
    };
    for (const page_case& c : cases) {
        EXPECT_EQ(page_neighbour(record_list, c.from, c.top, visible, c.direction), c.expected)
            << c.name;
    }
    EXPECT_EQ(page_neighbour(plain, {0, 1}, 0, 1, 1), std::nullopt);
}

struct end_target_case {
    const char* name;
    pos from;
    std::size_t last_on_screen;
    std::optional<pos> expected;
};

TEST(form_moves_test, end_goes_to_the_last_field_then_the_last_record_on_screen_then_the_last) {
    const std::vector<end_target_case> cases{
        {"last_field_of_the_record", {3, 1}, 18, pos{3, 3}},
        {"last_record_on_screen", {3, 3}, 18, pos{18, 3}},
        {"last_record", {18, 3}, 18, pos{29, 3}},
        {"nothing_further", {29, 3}, 29, std::nullopt},
    };
    for (const end_target_case& c : cases) {
        EXPECT_EQ(end_key_target(record_list, c.from, c.last_on_screen), c.expected) << c.name;
    }
    // Fields 2 to 4 do come after this one, but End has no target in a form that is not a record
    // list.
    EXPECT_EQ(end_key_target(plain, {0, 1}, 0), std::nullopt);
}

TEST(form_cursor_test, only_arriving_in_a_field_makes_the_next_character_replace) {
    form_cursor cursor({0, 1});
    EXPECT_TRUE(cursor.just_entered());
    cursor.move_to({0, 1}, 2);  // within the field
    EXPECT_FALSE(cursor.just_entered());
    EXPECT_EQ(cursor.column(), 2u);
    cursor.move_to({0, 2}, 0);  // into another
    EXPECT_TRUE(cursor.just_entered());
    cursor.move_to({0, 2}, 1);
    // Position and column alone look like a move within the field, so the third argument is what
    // marks this as a fresh arrival.
    cursor.move_to({0, 2}, 0, true);  // left the only field and came back
    EXPECT_TRUE(cursor.just_entered());
    EXPECT_EQ(cursor.at(), (pos{0, 2}));
}

}  // namespace
}  // namespace zor::screen
