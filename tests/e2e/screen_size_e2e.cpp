// Terminals of other sizes than 80x25 in a real terminal: the smallest
// screen (80x24), a tall and wide one (100x40) and a wide one (120x25);
// a resize while a form is open keeps its edits, which F10 and Update then
// write into ZOR.EXE.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"
#include "fixture/fixture.h"
#include "rules/block_layout.h"
#include "screen/form_messages.h"
#include "shell/main_menu.h"
#include "test_text.h"

namespace zor::e2e {
namespace {

namespace fs = std::filesystem;
using zor::testing::padded;

// Drives the editor inside tmux at several terminal sizes and compares the drawn characters, the
// cursor and finally the bytes of ZOR.EXE with values computed from the fixture's rules. The first
// test walks a table of sizes, starting a fresh session for each and visiting the menu, the unit
// form and the saved-game prompt. The second keeps one session through two resizes, then saves and
// updates. Both wait for a known text before taking a snapshot or going on, since keys are handled
// asynchronously and an early read would see the previous screen.
constexpr std::string_view unit_menu_help = "Edit values for military unit data";

struct size_case {
    const char* name;
    int cols;
    int rows;
    int origin;      // the terminal's column of the screen's column 0
    int shift;       // how far the middle of the screen moved down
    int unit_rows;   // units the form shows
    int bottom_row;  // the form's bottom border
};

// The 80-column screen is centred: 100 columns give origin (100 - 80) / 2 = 10. Forty rows are 15
// more than 25, and half of that, rounded down, is the shift of 7. The bottom border stands on row
// rows - 4, and units start on row 2, so 24 rows leave 20 - 2 = 18 units; at 40 rows the 34 free
// lines exceed the 28 units there are.
const size_case sizes[] = {
    {"80x24", 80, 24, 0, 0, 18, 20},
    {"100x40", 100, 40, 10, 7, 28, 36},
    {"120x25", 120, 25, 20, 0, 19, 21},
};

// Expected texts come from rules built here with default options, so the game folder must hold a
// ZOR.EXE made from the same options.
class ScreenSize : public ::testing::Test {
protected:
    ScreenSize() { rules = fixture::make_fixture_rules(options); }

    void start(int cols, int rows) {
        // The new session is constructed before the assignment destroys the old one, so the
        // previous program should already have been quit.
        session = std::make_unique<tmux_session>(game.path(), std::vector<std::string>{},
                                                 session_options{cols, rows, {}});
    }
    void wait_for_at(int row, int col, std::string_view text) {
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(session->wait_for_text_at(row, col, text));
    }
    std::string unit_name(std::size_t unit) const {
        const std::string& name = rules.units.at(unit).name;
        // One record's name is shown cut to a fixed length, so the expected text is cut the same
        // way.
        return unit == unit_short_record ? name.substr(0, unit_short_name_length) : name;
    }
    std::string unit_value(std::size_t unit, std::size_t value) const {
        return std::to_string(rules.units.at(unit).values.at(value));
    }

    game_folder game;
    fixture::fixture_options options;
    fixture::fixture_rules rules;
    // Declared last so that it is destroyed first, while the game folder still exists.
    std::unique_ptr<tmux_session> session;
};

TEST_F(ScreenSize, MainMenuAndUnitFormFitTheTerminal) {
    for (const size_case& c : sizes) {
        SCOPED_TRACE(c.name);
        start(c.cols, c.rows);
        const int o = c.origin;
        const int last = c.rows - 1;
        wait_for_at(last, o, padded(unit_menu_help, 80));
        {
            const screen_rows s = session->screen();
            EXPECT_EQ(s.text(0, o, 1), "┌") << s.dump();
            EXPECT_EQ(s.text(0, o + 79, 1), "┐");
            EXPECT_EQ(s.text(1, o + 26, 28), "ZOR.EXE  Editor  Version 1.2");
            EXPECT_EQ(s.text(8 + c.shift, o + 32, 16), "╔══════════════╗");
            EXPECT_EQ(s.text(9 + c.shift, o + 32, 16), "║ Edit Units   ║");
            EXPECT_EQ(s.text(last - 1, o + 72, 7), "F1 Help");
            // Nothing beside the screen in a wider terminal.
            for (int row = 0; row < c.rows; ++row) {
                // At 80 columns both margins are zero wide and the comparisons are of empty
                // strings.
                EXPECT_EQ(s.text(row, 0, o), std::string(static_cast<std::size_t>(o), ' ')) << row;
                EXPECT_EQ(s.text(row, o + 80, c.cols - o - 80),
                          std::string(static_cast<std::size_t>(c.cols - o - 80), ' '))
                    << row;
            }
        }

        session->send_keys({"e"});
        wait_for_at(0, o + 34, "UNIT EDITOR");
        // The label is right-aligned against the corner at column 79: 16 characters start at 63,
        // while a two-digit record number starts at 62.
        wait_for_at(c.bottom_row, o + 63, " record 1 of 28 ");
        {
            const screen_rows s = session->screen();
            EXPECT_EQ(s.text(0, o, 1), "┌") << s.dump();
            EXPECT_EQ(s.text(c.bottom_row, o, 1), "└");
            EXPECT_EQ(s.text(c.bottom_row, o + 79, 1), "┘");
            for (int k = 0; k < c.unit_rows; ++k)
                EXPECT_EQ(s.text(2 + k, o + 1, 11),
                          padded(unit_name(static_cast<std::size_t>(k)), 11))
                    << k;
            // The first unit that does not fit must not appear. With all 28 shown there is no such
            // unit, and at() would throw on index 28.
            if (c.unit_rows < 28) {
                EXPECT_FALSE(s.contains(unit_name(static_cast<std::size_t>(c.unit_rows))));
            }
            EXPECT_EQ(s.text(c.rows - 3, o + 27, 25), "Press the F10 key to save");
            EXPECT_EQ(s.text(c.rows - 2, o + 22, 35), "Press the ESC key to ignore changes");
            EXPECT_EQ(s.text(c.rows - 2, o + 72, 7), "F1 Help");
            EXPECT_EQ(session->pane_format("#{cursor_y} #{cursor_x}"),
                      "2 " + std::to_string(o + 14));
        }
        // A click lands on the field under the mouse: unit 3's attack.
        session->send_mouse(tmux_session::mouse::click, 5, o + 1 + 29 + 1);
        wait_for_at(last, o, padded("Attack Value.", 80));
        // The attack field starts at o + 30, so o + 31 is its second cell: the cursor goes to the
        // cell clicked, not to the field's start.
        EXPECT_EQ(session->pane_format("#{cursor_y} #{cursor_x}"), "5 " + std::to_string(o + 31));

        session->send_keys({"Escape"});
        wait_for_at(last, o, padded(screen::form_quit_question, 80));
        session->send_keys({"y"});
        wait_for_at(last, o, padded(unit_menu_help, 80));

        // The saved game's file-name prompt stands over the menu, as it does on 80x25.
        session->send_keys({"s"});
        // The prompt moves down with the menu: at 100x40 its top border is on row 15 + 7 = 22,
        // right under the Saved Game item.
        wait_for_at(15 + c.shift, o, "╔═════");
        wait_for_at(16 + c.shift, o, "║Saved Game File: ");
        EXPECT_EQ(session->screen().text(14 + c.shift, o + 32, 16), "║ Saved Game   ║");
        EXPECT_EQ(session->screen().text(last - 1, o + 72, 7), "F1 Help");
        session->send_keys({"Escape"});
        wait_for_at(last, o, padded("Load and Edit Units in a 'Saved Game' file.", 80));
        session->send_keys({"q"});
        const auto status = session->wait_for_exit();
        ASSERT_TRUE(status.has_value()) << session->screen().dump();
        EXPECT_EQ(*status, 0);
    }
}

// An edit in the field the cursor is in, and one in a record that leaves
// the screen when it shrinks back, both survive the resizes; F10 keeps
// them and Update writes exactly their two bytes.
TEST_F(ScreenSize, ResizeWhileAFormIsOpenKeepsItsEdits) {
    const fs::path exe = game.file("ZOR.EXE");
    const std::vector<std::uint8_t> original = read_bytes(exe);
    // Called only for the offsets it fills in, which later locate each unit's values; it needs the
    // same rules and seed as the fixture.
    const fixture::fixture_layout layout = [&] {
        fixture::fixture_layout where;
        fixture::build_rules_region(rules, options.seed, &where);
        return where;
    }();
    // Always one digit and different from the old value (9 becomes 8, 45 becomes 9), so each edit
    // is certain to change its byte.
    const auto new_value = [&](std::size_t unit) { return unit_value(unit, 4) == "9" ? "8" : "9"; };

    start(80, 25);
    wait_for_at(24, 0, padded(unit_menu_help, 80));
    session->send_keys({"e"});
    wait_for_at(21, 63, " record 1 of 28 ");
    // Two Downs reach unit 2, on row 2 + 2 = 4; four Tabs go from the first field to attack.
    session->send_keys({"Down", "Down", "Tab", "Tab", "Tab", "Tab"});
    wait_for_at(24, 0, padded("Attack Value.", 80));
    // The field is three cells wide, so three deletes empty it whatever number it held.
    session->send_keys({"DC", "DC", "DC"});
    session->type(new_value(2));
    wait_for_at(4, 30, padded(new_value(2), 3));

    session->resize(100, 40);
    wait_for_at(36, 10 + 63, " record 3 of 28 ");
    wait_for_at(4, 10 + 30, padded(new_value(2), 3));
    // Row 29 is 2 + 27: the taller form shows the last unit too.
    wait_for_at(29, 10 + 1, padded(unit_name(27), 11));
    EXPECT_EQ(session->screen().text(39, 10, 80), padded("Attack Value.", 80));
    // Column 41 is origin 10 plus 31, just past the typed digit, so the resize kept the place
    // within the field as well.
    EXPECT_EQ(session->pane_format("#{cursor_y} #{cursor_x}"), "4 41");

    // Unit 25, shown only on the taller screen.
    for (int i = 0; i < 23; ++i) session->send_keys({"Down"});
    // 23 steps down from unit 2 give unit 25, which the label counts from one as record 26.
    wait_for_at(36, 10 + 62, " record 26 of 28 ");
    session->send_keys({"DC", "DC", "DC"});
    session->type(new_value(25));
    for (int i = 0; i < 23; ++i) session->send_keys({"Up"});
    wait_for_at(36, 10 + 63, " record 3 of 28 ");
    // Unit 25 is on row 2 + 25 = 27, below the 25-row form's bottom border on row 21, so the next
    // resize hides this edit.
    wait_for_at(27, 10 + 30, padded(new_value(25), 3));

    session->resize(80, 25);
    wait_for_at(21, 63, " record 3 of 28 ");
    wait_for_at(4, 30, padded(new_value(2), 3));
    wait_for_at(20, 1, padded(unit_name(18), 11));
    EXPECT_EQ(session->screen().text(24, 0, 80), padded("Attack Value.", 80));
    EXPECT_EQ(session->pane_format("#{cursor_y} #{cursor_x}"), "4 30");

    session->send_keys({"F10"});
    wait_for_at(24, 0, padded(screen::form_exit_question, 80));
    session->send_keys({"y"});
    wait_for_at(24, 0, padded(unit_menu_help, 80));
    // Taken after F10 has returned to the menu, so that a changed time can only come from what
    // follows.
    const auto before = fs::last_write_time(exe);
    session->send_keys({"u"});
    ASSERT_TRUE(session->wait_for_text(std::string(update_question))) << session->screen().dump();
    session->send_keys({"y"});
    // Waits for the file's time as well as the screen, as the question disappearing does not prove
    // that the write has happened.
    ASSERT_TRUE(session->wait_for([&](const screen_rows& s) {
        return !s.contains(std::string(update_question)) &&
               !s.contains(std::string(update_progress)) && fs::last_write_time(exe) != before;
    })) << session->screen().dump();
    session->send_keys({"q"});
    ASSERT_TRUE(session->wait_for_exit().has_value()) << session->screen().dump();

    std::vector<std::uint8_t> expected = original;
    // The units' block follows three others from the rules' offset, and the layout's offsets count
    // from the start of that block.
    const std::size_t block_at = static_cast<std::size_t>(options.rules_offset) +
                                 terrain_block_size + tech_block_size + impr_block_size;
    // A value is stored as a binary byte, so the text "9" becomes 9 and not the character's code.
    for (std::size_t unit : {std::size_t{2}, std::size_t{25}})
        expected.at(block_at + layout.unit_values[unit][4]) =
            static_cast<std::uint8_t>(std::stoi(new_value(unit)));
    const std::vector<std::uint8_t> now = read_bytes(exe);
    // Equal sizes are required first, so the loop stays within both vectors; comparing byte by
    // byte names the offset of a stray write.
    ASSERT_EQ(now.size(), original.size());
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], expected[i]) << "byte " << i;
}

}  // namespace
}  // namespace zor::e2e
