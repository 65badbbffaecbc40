// The main menu, each editor, the help box and a message box drawn by the
// real program's code twice: through curses (as on Linux) and as cells
// sent as VT sequences (as on Windows, where there is no curses), the
// bytes read back by a terminal that understands exactly those sequences.
// Both must show every cell alike: its character, colours and attributes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "form_test_support.h"
#include "rules/rules_model.h"
#include "screen/display.h"
#include "screen/message_boxes.h"
#include "screen/screen_text.h"
#include "screen/terminal.h"
#include "shell/main_menu.h"
#include "vt_terminal.h"

namespace zor {
namespace {

using screen::key_code;
using screen::shown_cell;
using screen::terminal_kind;
using screen::terminal_size;
using screen::testing::ch;
using screen::testing::key;
using screen::testing::scripted_keys;

using screen_cells = std::vector<std::vector<shown_cell>>;

// What one way of drawing showed before each key was read.
struct drawn_screens {
    std::vector<screen_cells> screens;
    screen::cell_look changed_look;  // a value that differs from the file's
    std::vector<std::string> texts;  // the same screens as text, to say which is which
};

screen_cells read_composed_screen(terminal_size size) {
    screen_cells cells(static_cast<std::size_t>(size.rows));
    const int origin = screen::current_screen().origin_col;
    for (int row = 0; row < size.rows; ++row)
        for (int col = 0; col < size.cols; ++col)
            cells[static_cast<std::size_t>(row)].push_back(
                screen::read_screen_cell(row, col - origin));
    return cells;
}

screen_cells read_vt_terminal(const screen::testing::vt_terminal& terminal, terminal_size size) {
    screen_cells cells(static_cast<std::size_t>(size.rows));
    for (int row = 0; row < size.rows; ++row)
        for (int col = 0; col < size.cols; ++col)
            cells[static_cast<std::size_t>(row)].push_back(terminal.at(row, col));
    return cells;
}

std::string screen_text() {
    std::string text;
    for (const std::string& row : screen::read_screen_text()) text += row + "\n";
    return text;
}

// Keys through the main menu: its help box, each editor (the units' with
// its help box and a move or two), the Saved Game prompt, and out. The
// screens are read as each key is asked for.
const std::vector<screen::key_event> menu_keys = {
    key(key_code::f1),
    key(key_code::escape),  // the menu's help
    ch('E'),
    key(key_code::f1),
    key(key_code::escape),  // units, their help
    key(key_code::down),
    key(key_code::right),
    key(key_code::escape),
    ch('y'),  //
    ch('I'),
    key(key_code::escape),
    ch('y'),  // improvements
    ch('T'),
    key(key_code::escape),
    ch('y'),  // terrain
    ch('L'),
    key(key_code::escape),
    ch('y'),  // leaders
    ch('S'),
    key(key_code::escape),  // the saved game's name
    ch('q'),
};

// Draws the menu scenes and a message box over the menu with one kind of
// terminal, reading every screen back as the terminal shows it.
drawn_screens draw_scenes(terminal_kind kind, terminal_size size) {
    drawn_screens drawn;
    screen::terminal_session terminal{kind, size};
    drawn.changed_look = screen::look_of(screen::color_role::editor_field_changed);
    screen::testing::vt_terminal vt(size.rows, size.cols);
    auto read = [&] {
        if (kind == terminal_kind::cells) {
            screen::update_screen();
            vt.feed(screen::take_terminal_bytes());
            drawn.screens.push_back(read_vt_terminal(vt, size));
        } else {
            drawn.screens.push_back(read_composed_screen(size));
        }
        drawn.texts.push_back(screen_text());
    };
    rules_model model;
    game_program_file game_program;
    session run{model, game_program};
    // A value that differs from the file's shows in its own colours.
    run.on_disk = model;
    model.unit_table[1].atk = 7;
    main_menu menu = show_title_and_menu();
    scripted_keys keys(menu_keys);
    keys.on_read = [&](std::size_t) { read(); };
    run_main_menu(menu, run, keys);

    main_menu again = show_title_and_menu();
    scripted_keys answer({key(key_code::enter)});
    answer.on_read = [&](std::size_t) { read(); };
    screen::show_message(answer, "ZOR.EXE: No such file or directory",
                         screen::message_kind::file_report);
    return drawn;
}

std::string describe(const shown_cell& cell) {
    std::string out;
    for (const char32_t c : cell.text) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(c));
        out += code;
    }
    out += "colours " + std::to_string(cell.look.text) + "/" + std::to_string(cell.look.fill);
    if (cell.look.bold) out += " bold";
    if (cell.look.reverse) out += " reverse";
    if (cell.look.underline) out += " underline";
    return out;
}

// What each screen must hold, so that the comparison is of the screens
// meant and not of two blank ones.
struct scene {
    std::size_t screen;
    const char* shows;
};
const scene scenes[] = {
    {0, "Edit Units"},            // the main menu
    {1, "F1, ?     this help"},   // its help box
    {3, "Unit "},                 // the unit editor
    {4, "Edits the unit types"},  // its help box
    {8, "quit this form"},        // its question on leaving
    {10, "Improvement"},          // the other editors
    {13, "Terrain"},
    {16, "Leader"},
    {19, "Saved Game File: zoril0.sve"},  // the Saved Game prompt
    {21, "No such file or directory"},    // the message box
};

TEST(ScreenBackends, MenuEditorsHelpAndMessageBoxAreDrawnCellForCellAsCursesDrawsThem) {
    struct terminal_case {
        const char* what;
        terminal_size size;
        bool no_colour;
    };
    const terminal_case cases[] = {
        {"colour, 80x25", {25, 80}, false},
        {"monochrome (NO_COLOR), 80x25", {25, 80}, true},
        {"colour, 30x100 (taller and centred)", {30, 100}, false},
    };
    for (const terminal_case& c : cases) {
        if (c.no_colour) setenv("NO_COLOR", "1", 1);
        const drawn_screens curses = draw_scenes(terminal_kind::headless, c.size);
        const drawn_screens cells = draw_scenes(terminal_kind::cells, c.size);
        unsetenv("NO_COLOR");

        ASSERT_EQ(cells.screens.size(), curses.screens.size()) << c.what;
        ASSERT_EQ(curses.screens.size(), menu_keys.size() + 1) << c.what;
        for (const scene& s : scenes)
            EXPECT_NE(curses.texts.at(s.screen).find(s.shows), std::string::npos)
                << c.what << ": screen " << s.screen << " should show " << s.shows << ":\n"
                << curses.texts.at(s.screen);
        EXPECT_EQ(cells.texts, curses.texts) << c.what;
        bool changed_shown = false;
        for (const std::vector<shown_cell>& row : curses.screens.at(3))
            for (const shown_cell& cell : row) changed_shown |= cell.look == curses.changed_look;
        EXPECT_TRUE(changed_shown) << c.what << ": the changed value's colours";
        for (std::size_t i = 0; i < curses.screens.size(); ++i) {
            int different = 0;
            for (int row = 0; row < c.size.rows; ++row)
                for (int col = 0; col < c.size.cols; ++col) {
                    const shown_cell& want = curses.screens[i][static_cast<std::size_t>(row)]
                                                           [static_cast<std::size_t>(col)];
                    const shown_cell& got = cells.screens[i][static_cast<std::size_t>(row)]
                                                         [static_cast<std::size_t>(col)];
                    if (want != got && ++different <= 3)
                        ADD_FAILURE()
                            << c.what << ", screen " << i << ", row " << row << " column " << col
                            << ": curses " << describe(want) << ", cells " << describe(got) << "\n"
                            << curses.texts[i];
                }
            EXPECT_EQ(different, 0) << c.what << ", screen " << i;
        }
    }
}

// The size request where there is no curses: on a terminal smaller than
// the screen it clears the terminal and writes its words alone, in the
// terminal's own colours, nothing past the terminal's edges; taken down,
// the windows come back whole.
TEST(ScreenBackends, SizeRequestOfTheCellsWritesNothingPastASmallTerminal) {
    std::unique_ptr<screen::display> cells =
        screen::start_cells_display({24, 80}, screen::keep_terminal_bytes);
    screen::testing::vt_terminal vt(12, 40);
    {
        std::unique_ptr<screen::window_surface> box =
            cells->make_surface({0, 0, 24, 80}, screen::window_layer::panel);
        box->fill(screen::color_role::menu);
        cells->update(std::nullopt, false);
        screen::take_terminal_bytes();  // drawn on a larger terminal before it shrank
        cells->show_notice({"too small", "q leaves"});
        ASSERT_NO_THROW(vt.feed(screen::take_terminal_bytes()));
        for (int row = 0; row < 12; ++row)
            for (int col = 0; col < 40; ++col) {
                const char* text = row == 0 && col < 9   ? "too small"
                                   : row == 1 && col < 8 ? "q leaves"
                                                         : nullptr;
                const char32_t shown = text != nullptr ? static_cast<char32_t>(text[col]) : U' ';
                EXPECT_EQ(vt.at(row, col), (shown_cell{std::u32string(1, shown), {}}))
                    << row << "," << col;
            }
        cells->hide_notice();
        cells->forget_terminal();
        cells->update(std::nullopt, false);
        screen::testing::vt_terminal whole(24, 80);
        whole.feed(screen::take_terminal_bytes());
        EXPECT_EQ(whole.at(23, 79), (shown_cell{U" ", screen::look_of(screen::color_role::menu)}));
    }
    cells->stop();
    screen::take_terminal_bytes();
}

}  // namespace
}  // namespace zor
