// The screen worked out from the terminal's size, and the forms laid out
// on it: the standard 80x25 screen, its smallest form and larger ones.

#include "screen/screen_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/form_layout.h"

namespace zor::screen {
namespace {

// An editor-like form: the window over all rows above the status rows,
// a record list of 19 rows under a header, on the standard screen.
form_layout editor_like(screen_fit fit) {
    form_layout layout;
    layout.frame = {0, 0, 22, 80, "EDITOR", frame_border::single_line};
    layout.records = form_record_list{1, 0, 19, 28};
    layout.fit = fit;
    return layout;
}

struct size_case {
    std::string name;
    terminal_size terminal;
    bool usable;
    int rows;
    int origin_col;
    int first_status_row;
    int description_row;
    std::size_t record_rows;  // an editor's record list
    std::size_t prompt_row;   // the saved-game file-name prompt, row 15 on the standard screen
};

class ScreenGeometry : public ::testing::TestWithParam<size_case> {};

TEST_P(ScreenGeometry, FollowsTheTerminal) {
    const size_case& c = GetParam();
    EXPECT_EQ(is_usable(c.terminal), c.usable);
    const screen_geometry screen = fit_screen(c.terminal);
    EXPECT_EQ(screen.rows, c.rows);
    EXPECT_EQ(screen.cols, 80);
    EXPECT_EQ(screen.origin_col, c.origin_col);
    EXPECT_EQ(screen.first_status_row(), c.first_status_row);
    EXPECT_EQ(screen.help_label_row(), c.first_status_row + 1);
    EXPECT_EQ(screen.description_row(), c.description_row);

    const form_layout editor = fit_form_layout(editor_like(screen_fit::fills_height), screen);
    EXPECT_NO_THROW(validate_form_layout(editor));
    ASSERT_TRUE(editor.records.has_value());
    EXPECT_EQ(editor.records->visible_rows, c.record_rows);
    // The window's bottom border is the row above the status rows.
    EXPECT_EQ(editor.frame.row + editor.frame.height, static_cast<std::size_t>(c.first_status_row));
    EXPECT_EQ(editor.screen_rows, static_cast<std::size_t>(c.rows));

    form_layout prompt;
    prompt.frame = {15, 0, 3, 80, "PROMPT", frame_border::double_line};
    prompt.fit = screen_fit::middle;
    EXPECT_EQ(fit_form_layout(prompt, screen).frame.row, c.prompt_row);
    prompt.fit = screen_fit::stays;
    EXPECT_EQ(fit_form_layout(prompt, screen).frame.row, 15u);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScreenGeometry,
    ::testing::Values(size_case{"standard_80x25", {25, 80}, true, 25, 0, 22, 24, 19, 15},
                      size_case{"smallest_80x24", {24, 80}, true, 24, 0, 21, 23, 18, 15},
                      // All 28 units and room to spare; the middle moves down 7 rows.
                      size_case{"tall_and_wide_100x40", {40, 100}, true, 40, 10, 37, 39, 34, 22},
                      size_case{"wide_120x25", {25, 120}, true, 25, 20, 22, 24, 19, 15},
                      size_case{"odd_width_81x26", {26, 81}, true, 26, 0, 23, 25, 20, 15},
                      // Too small: the size request shows; the screen is the smallest.
                      size_case{"too_few_rows_80x23", {23, 80}, false, 24, 0, 21, 23, 18, 15},
                      size_case{"too_narrow_79x30", {30, 79}, false, 30, 0, 27, 29, 24, 17}),
    [](const ::testing::TestParamInfo<size_case>& test) { return test.param.name; });

}  // namespace
}  // namespace zor::screen
