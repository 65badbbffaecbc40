// The renderer that draws the screen's cells as VT sequences (where there
// is no curses), read back through a terminal that understands exactly
// what it sends (vt_terminal.h).

#include "screen/vt_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/utf8_encode.h"
#include "vt_terminal.h"

namespace zor::screen {
namespace {

using testing::vt_terminal;

// Every cell of the terminal shows the grid's character in its role's look.
void expect_shows(const vt_terminal& terminal, const cell_grid& grid, const std::string& what) {
    // Only the first three wrong cells are reported one by one, since a bad frame can have up to
    // 2000 on a 25 by 80 screen; the check at the end gives the full count.
    int wrong = 0;
    for (int row = 0; row < grid.rows(); ++row)
        for (int col = 0; col < grid.cols(); ++col) {
            const shown_cell expected{std::u32string(1, grid.at(row, col).ch),
                                      look_of(grid.at(row, col))};
            if (terminal.at(row, col) != expected && ++wrong <= 3)
                ADD_FAILURE() << what << ": row " << row << " column " << col << " shows U+"
                              << std::hex << static_cast<unsigned>(terminal.at(row, col).text[0]);
        }
    EXPECT_EQ(wrong, 0) << what;
}

// One frame in a sequence: the change is made to the grid left by the step before, so the order of
// the steps matters. An empty cursor means that the frame hides it.
struct frame_step {
    const char* what;
    std::function<void(cell_grid&)> change;
    std::optional<cursor_spot> cursor;
    // The most bytes the step may take; a frame that changes nothing sends none.
    std::size_t most_bytes;
};

TEST(VtRenderer, EachFrameReadsBackAsItsCellsAndSendsOnlyWhatChanged) {
    struct palette_case {
        const char* what;
        bool colour;
        colour_palette palette;
    };
    const palette_case palettes[] = {{"16 colours", true, colour_palette::sixteen},
                                     {"24-bit colours", true, colour_palette::direct},
                                     {"monochrome", false, colour_palette::sixteen}};
    // The small limits follow from the sequences needed. Showing the cursor at row 9, column 34
    // takes a move, ESC[10;35H, of 8 bytes and ESC[?25h of 6, so 14 of the 16 allowed; hiding it
    // takes 6 of 8. The limit of 24 for one cell is far below the 80 characters of a whole row.
    const std::vector<frame_step> steps = {
        {"a whole screen",
         [](cell_grid& g) {
             g.fill({0, 0, 5, 80}, {U' ', color_role::title_box});
             g.draw_border({0, 0, 5, 80}, single_line_characters, color_role::title_box);
             g.put_text(1, 30, "ZOR.EXE  Editor", color_role::title_text);
             g.fill({8, 32, 9, 16}, {U' ', color_role::menu});
             g.draw_border({8, 32, 9, 16}, double_line_characters, color_role::menu);
             g.put_text(9, 34, "Edit Units  ", color_role::menu_highlight);
             g.put_text(10, 34, "Terrain \x01\xC3", color_role::menu);
             g.fill({24, 0, 1, 80}, {U' ', color_role::description_line});
             g.put_text(24, 0, "Edit values", color_role::description_line);
             g.put_text(12, 60, "changed", color_role::editor_field_changed);
         },
         std::nullopt, 100000},
        {"nothing changed", [](cell_grid&) {}, std::nullopt, 0},
        {"one cell", [](cell_grid& g) { g.put_text(10, 35, "X", color_role::menu); }, std::nullopt,
         24},
        {"the cursor shown", [](cell_grid&) {}, cursor_spot{9, 34}, 16},
        {"the cursor moved", [](cell_grid&) {}, cursor_spot{10, 40}, 16},
        {"two cells with a short gap and one far off",
         [](cell_grid& g) {
             // Columns 2 and 5 have two unchanged cells between them, while column 70 lies 64
             // cells beyond column 5. The limit of 100 bytes leaves no room for redrawing the
             // screen to reach them.
             g.put_text(3, 2, "a", color_role::title_credit);
             g.put_text(3, 5, "b", color_role::title_credit);
             g.put_text(3, 70, "c", color_role::title_credit);
         },
         cursor_spot{10, 40}, 100},
        {"the last column of every row, the bottom right corner too",
         [](cell_grid& g) {
             // After a character in column 79 the test terminal's cursor stands at 80, where
             // another character throws. The renderer therefore has to move the cursor before it
             // writes on the next row.
             for (int row = 0; row < g.rows(); ++row) g.put_text(row, 79, "|", color_role::screen);
         },
         cursor_spot{10, 40}, 100000},
        {"the cursor hidden again", [](cell_grid&) {}, std::nullopt, 8},
    };
    for (const palette_case& p : palettes) {
        // The chosen looks stay in force after the call, so each test that draws a grid sets them
        // first and does not depend on the test that ran before it.
        choose_role_looks(p.colour, p.palette);
        vt_terminal terminal(25, 80);
        // The renderer remembers what it last sent, so it must be paired with one terminal from
        // the start; a new palette gets a new pair.
        vt_renderer renderer;
        terminal.feed(vt_renderer::start_bytes());
        cell_grid grid(25, 80);
        for (const frame_step& step : steps) {
            step.change(grid);
            const std::string bytes = renderer.render(grid, step.cursor);
            terminal.feed(bytes);
            const std::string what = std::string(p.what) + ", " + step.what;
            expect_shows(terminal, grid, what);
            EXPECT_LE(bytes.size(), step.most_bytes) << what;
            // Checked after each step, so a frame that draws cells must also leave the cursor
            // where it was asked for, not where the last character ended.
            EXPECT_EQ(terminal.cursor_visible, step.cursor.has_value()) << what;
            if (step.cursor) {
                EXPECT_EQ((cursor_spot{terminal.cursor_row, terminal.cursor_col}), *step.cursor)
                    << what;
            }
        }
        // Forgotten, the terminal is drawn whole again over whatever is there.
        terminal.feed("\x1b[0;31;46m\x1b[2J");
        // The grid has not changed since the last step, so without this call the renderer would
        // have nothing to send and the terminal would stay blank in red on cyan.
        renderer.forget_terminal();
        terminal.feed(renderer.render(grid, std::nullopt));
        expect_shows(terminal, grid, std::string(p.what) + ", drawn again whole");
    }
}

// The size request on a terminal smaller than the screen: cleared, and
// only its words written, nothing past the terminal's edges.
TEST(VtRenderer, AClearedFrameWritesOnlyItsNonBlankCells) {
    choose_role_looks(true, colour_palette::sixteen);
    vt_terminal terminal(10, 40);
    vt_renderer renderer;
    terminal.feed(vt_renderer::start_bytes());
    terminal.feed("\x1b[1;1H\x1b[0;44mstale");
    cell_grid notice(24, 80, cell{U' ', color_role::screen, true});
    for (int col = 0; col < 30; ++col) notice.put(1, col, {U'n', color_role::screen, true});
    // The stale text was fed behind the renderer's back, in a blue fill. Clearing has to reset the
    // look before it erases, because an erase paints the cells with the current colours and the
    // check below expects the default look everywhere.
    renderer.clear_terminal();
    // The notice is 24 by 80 and the terminal 10 by 40, so writing even one blank outside the
    // smaller size throws. The 30 characters on row 1 fit.
    ASSERT_NO_THROW(terminal.feed(renderer.render(notice, std::nullopt)));
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 40; ++col)
            EXPECT_EQ(terminal.at(row, col), (shown_cell{row == 1 && col < 30 ? U"n" : U" ", {}}))
                << row << "," << col;
}

TEST(VtRenderer, StoppingGivesBackTheScreenAndCursorAsTheyWere) {
    choose_role_looks(true, colour_palette::sixteen);
    vt_terminal terminal(25, 80);
    // Written before the start bytes, so it lands on the main screen. The frame of '#' must go to
    // the alternate one, or the 's' checked at the end would be gone.
    terminal.feed("shell");
    vt_renderer renderer;
    terminal.feed(vt_renderer::start_bytes());
    EXPECT_TRUE(terminal.on_alternate_screen());
    EXPECT_FALSE(terminal.cursor_visible);
    terminal.feed(renderer.render(cell_grid(25, 80, {U'#', color_role::menu}), std::nullopt));
    EXPECT_EQ(terminal.at(0, 0).text, U"#");
    terminal.feed(vt_renderer::stop_bytes());
    EXPECT_FALSE(terminal.on_alternate_screen());
    EXPECT_TRUE(terminal.cursor_visible);
    EXPECT_EQ(terminal.at(0, 0), (shown_cell{U"s", {}}));
}

TEST(VtRenderer, LooksBecomeSgrFromTheDefaults) {
    struct sgr_case {
        cell_look look;
        const char* sgr;
    };
    // Colours 0 to 7 become 30 or 40 plus the number, and 8 to 15 become 90 or 100 plus the number
    // less 8, so 14 as a fill gives 106. The larger 100 and 200 go out as indexed colours, and
    // 0xFFFF55 is split into 255, 255 and 85. A colour of -1 adds no code. The leading 0 drops
    // whatever the previous look had set.
    const sgr_case cases[] = {
        {{}, "\x1b[0m"},
        {{7, 0}, "\x1b[0;37;40m"},
        {{15, 1}, "\x1b[0;97;41m"},
        {{8, 14}, "\x1b[0;90;106m"},
        {{3, 0, true}, "\x1b[0;1;33;40m"},  // eight colours: bright as bold
        {{-1, -1, true, true, true}, "\x1b[0;1;4;7m"},
        {{0xFFFF55, 4}, "\x1b[0;38;2;255;255;85;44m"},
        {{100, 200}, "\x1b[0;38;5;100;48;5;200m"},
    };
    // The + 1 skips the ESC byte, so a failure message prints the codes as text and does not
    // change the colours of the console.
    for (const sgr_case& c : cases) EXPECT_EQ(sgr_for(c.look), c.sgr) << c.sgr + 1;
}

TEST(VtRenderer, CharactersAreUtf8) {
    // One character for each UTF-8 length from one to four bytes. U+00E9 has the bits 11 101001,
    // which become 0xC3 and 0xA9.
    const std::pair<char32_t, std::string> cases[] = {{U'A', "A"},
                                                      {U'\u00e9', "\xC3\xA9"},
                                                      {U'\u2554', "\xE2\x95\x94"},
                                                      {U'\U0001F600', "\xF0\x9F\x98\x80"}};
    for (const auto& [ch, utf8] : cases) {
        std::string out;
        append_utf8(out, ch);
        EXPECT_EQ(out, utf8);
    }
}

}  // namespace
}  // namespace zor::screen
