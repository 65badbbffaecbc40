// The rules editors in a real terminal: the program runs in tmux on a
// generated game folder; what the editors show is read back from the
// screen, and what they save is read back from ZOR.EXE after Update.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "e2e/editors_fixture.h"
#include "e2e/find_names.h"
#include "e2e/tmux_session.h"
#include "e2e/unit_rep.h"
#include "fixture/fixture.h"
#include "rules/block_layout.h"
#include "screen/form_messages.h"
#include "shell/main_menu.h"
#include "test_text.h"

namespace zor::e2e {
namespace {

TEST_F(Editors, UnitFormLayoutEscapeThrowsAwaySaveReachesExactlyOneByte) {
    const std::vector<std::uint8_t> original = read_bytes(exe);
    start();
    keys({"e"});
    wait_for_at(0, 34, "UNIT EDITOR");
    {
        // The form, column by column.
        const screen_rows s = session->screen();
        EXPECT_EQ(s.text(0, 0, 1), "┌") << s.dump();
        EXPECT_EQ(s.text(0, 79, 1), "┐");
        EXPECT_EQ(s.text(21, 0, 1), "└");
        EXPECT_EQ(s.text(21, 79, 1), "┘");
        for (int row = 1; row <= 20; ++row) {
            EXPECT_EQ(s.text(row, 0, 1), "│") << row;
            EXPECT_EQ(s.text(row, 79, 1), "│") << row;
        }
        EXPECT_EQ(s.text(1, 1, 78), padded(unit_header, 78));
        for (std::size_t c = 0; c < std::size(unit_columns); ++c) {
            const std::string word = unit_columns[c].header;
            EXPECT_EQ(s.text(1, 1 + unit_header_cols[c], static_cast<int>(word.size())), word)
                << word;
            EXPECT_EQ(s.text(1, unit_header_cols[c], 1), c == 0 ? "│" : " ") << word;
        }
        for (std::size_t k = 0; k < 19; ++k) {
            const int row = 2 + static_cast<int>(k);
            const auto& unit = written.rules.units[k];
            const std::string name =
                k == unit_short_record ? unit.name.substr(0, unit_short_name_length) : unit.name;
            EXPECT_EQ(s.text(row, 1, 11), padded(name, 11)) << k;
            for (std::size_t v = 0; v < 10; ++v) {
                const unit_column& column = unit_columns[v + 1];
                EXPECT_EQ(s.text(row, 1 + column.col, column.width),
                          padded(unit_value(k, v), static_cast<std::size_t>(column.width)))
                    << "unit " << k << " " << column.header;
            }
            EXPECT_EQ(s.text(row, 59, 20), padded(written.tech_name(unit.values[10]), 20)) << k;
        }
        EXPECT_EQ(s.text(22, 0, 80),
                  padded(std::string(27, ' ') + "Press the F10 key to save", 80));
        EXPECT_EQ(
            s.text(23, 0, 80),
            padded(std::string(22, ' ') + "Press the ESC key to ignore changes", 72) + "F1 Help ");
        EXPECT_EQ(s.row(24), padded(rep_description(written.rules, 0), 80));
        EXPECT_EQ(session->pane_format("#{cursor_y} #{cursor_x} #{cursor_flag}"), "2 14 1");
    }

    // Unit 2's attack: changed, then thrown away with ESC.
    const std::string old_atk = unit_value(2, 4);
    const std::string new_atk = old_atk == "9" ? "8" : "9";
    auto change_attack = [&] {
        keys({"Down", "Down"});
        repeat("Tab", 4);
        wait_for_description("Attack Value.");
        repeat("DC", 3);
        session->type(new_atk);
        keys({"Tab"});
        wait_for_description("Defensive Value.");
        wait_for_at(4, 30, padded(new_atk, 3));
    };
    change_attack();
    quit_form();
    keys({"e"});
    wait_for_at(0, 34, "UNIT EDITOR");
    wait_for_at(4, 30, padded(old_atk, 3));

    // Saved with F10: the menu's Quit now asks, Update writes one byte.
    change_attack();
    save_form();
    keys({"q"});
    ASSERT_TRUE(session->wait_for_text(std::string(quit_question))) << session->screen().dump();
    keys({"n"});
    ASSERT_TRUE(
        session->wait_for([](const screen_rows& s) { return !s.contains("Exit program"); }));
    update();

    const std::size_t value_offset = written.layout.unit_values[2][4];
    EXPECT_EQ(value_offset, unit_record_start(2) + 12 + 8);
    const std::size_t at = written.unit_block_at() + value_offset;
    std::vector<std::uint8_t> expected = original;
    expected.at(at) = static_cast<std::uint8_t>(std::stoi(new_atk));
    const std::vector<std::uint8_t> now = read_bytes(exe);
    ASSERT_EQ(now.size(), original.size());
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], expected[i]) << "byte " << i;
    quit_without_question();
}

// Typing in a field the cursor has just entered replaces its value; after
// moving within the field it types over it. A refusal says what is allowed.
TEST_F(Editors, FirstKeyReplacesMovingWithinTypesOverRefusalSaysTheRange) {
    start();
    keys({"e"});
    wait_for_at(0, 34, "UNIT EDITOR");
    keys({"Down", "Down"});
    repeat("Tab", 4);
    wait_for_description("Attack Value.");
    session->type("7");
    keys({"Tab"});
    wait_for_description("Defensive Value.");
    wait_for_at(4, 30, "7  ");
    // Left from Def enters Atk: its value is replaced too.
    keys({"Left"});
    wait_for_description("Attack Value.");
    session->type("5");
    keys({"Tab"});
    wait_for_description("Defensive Value.");
    wait_for_at(4, 30, "5  ");
    // Right within Atk, then a digit: the second position is typed over.
    keys({"BTab", "Right"});
    session->type("9");
    keys({"Tab"});
    wait_for_description("Defensive Value.");
    wait_for_at(4, 30, "59 ");
    // Mov takes three digits but only a byte's worth.
    keys({"BTab", "BTab", "BTab"});
    wait_for_description("Movement Allowance.");
    session->type("300");
    keys({"Tab"});
    wait_for_description("Field value is too large or small (0 to 255)");
    // The cursor stays in Mov, just after its last position: the field is full.
    EXPECT_EQ(session->pane_format("#{cursor_y} #{cursor_x}"), "4 26");
    quit_form();
    quit_without_question();
}

// Saved values wait for Update on the row above the description line, in
// view under the Update question too; Update writes them and the line goes.
TEST_F(Editors, ValuesWaitingForUpdateAreCountedOnTheMenu) {
    const std::vector<std::uint8_t> original = read_bytes(exe);
    const std::string nothing_waits = std::string(72, ' ') + "F1 Help ";
    const std::string two_wait =
        padded("2 values changed in 2 records; Update writes them, F3 lists them", 72) + "F1 Help ";
    start();
    wait_for_at(23, 0, nothing_waits);

    // Unit 2's attack and unit 3's.
    const std::string new_atk2 = unit_value(2, 4) == "9" ? "8" : "9";
    const std::string new_atk3 = unit_value(3, 4) == "7" ? "6" : "7";
    keys({"e"});
    wait_for_at(0, 34, "UNIT EDITOR");
    keys({"Down", "Down"});
    repeat("Tab", 4);
    wait_for_description("Attack Value.");
    session->type(new_atk2);
    keys({"Down"});
    wait_for_at(4, 30, padded(new_atk2, 3));
    session->type(new_atk3);
    keys({"Tab"});
    wait_for_description("Defensive Value.");
    wait_for_at(5, 30, padded(new_atk3, 3));
    save_form();
    wait_for_at(23, 0, two_wait);
    wait_for_description(unit_menu_help);

    // The count stays through the menu's own notes and keys.
    keys({"Down", "Up"});
    wait_for_description(unit_menu_help);
    EXPECT_EQ(session->screen().text(23, 0, 80), two_wait);

    keys({"u"});
    ASSERT_TRUE(session->wait_for_text(std::string(update_question))) << session->screen().dump();
    {
        const screen_rows s = session->screen();
        // The box keeps its place and size; the count stands two rows under it.
        EXPECT_EQ(s.text(19, 15, 1), "╔") << s.dump();
        EXPECT_EQ(s.text(19, 62, 1), "╗");
        EXPECT_EQ(s.text(20, 15, 48), "║" + std::string(update_question) + "║");
        EXPECT_EQ(s.text(21, 15, 1), "╚");
        EXPECT_EQ(s.text(21, 62, 1), "╝");
        EXPECT_EQ(s.text(22, 0, 80), std::string(80, ' '));
        EXPECT_EQ(s.text(23, 0, 80), two_wait);
    }
    keys({"y"});
    ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
        return !s.contains(std::string(update_question)) &&
               !s.contains(std::string(update_progress));
    })) << session->screen().dump();
    wait_for_at(23, 0, nothing_waits);

    std::vector<std::uint8_t> expected = original;
    const std::size_t block = written.unit_block_at();
    expected.at(block + written.layout.unit_values[2][4]) =
        static_cast<std::uint8_t>(std::stoi(new_atk2));
    expected.at(block + written.layout.unit_values[3][4]) =
        static_cast<std::uint8_t>(std::stoi(new_atk3));
    const std::vector<std::uint8_t> now = read_bytes(exe);
    ASSERT_EQ(now.size(), original.size());
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], expected[i]) << "byte " << i;
    quit_without_question();
}

// Two values changed; undo takes back the last, redo puts it back, revert
// sets the other to the file's value again: Update writes the one byte.
TEST_F(Editors, UndoRedoAndRevertInTheUnitForm) {
    const std::vector<std::uint8_t> original = read_bytes(exe);
    start();
    keys({"e"});
    wait_for_at(0, 34, "UNIT EDITOR");
    const std::string name = written.rules.units[2].name;
    const std::string old_atk = unit_value(2, 4);
    const std::string new_atk = old_atk == "9" ? "8" : "9";
    const std::string old_def = unit_value(2, 5);
    const std::string new_def = old_def == "9" ? "8" : "9";
    keys({"Down", "Down"});
    repeat("Tab", 4);
    wait_for_description("Attack Value.");
    session->type(new_atk);
    keys({"Tab"});
    wait_for_description("Defensive Value.");
    session->type(new_def);
    keys({"Tab"});
    wait_for_at(4, 35, padded(new_def, 2));

    keys({"C-u"});
    wait_for_description("undone: " + name + " Def " + new_def + " -> " + old_def);
    wait_for_at(4, 35, padded(old_def, 2));
    EXPECT_EQ(session->pane_format("#{cursor_y} #{cursor_x}"), "4 35");
    keys({"C-r"});
    wait_for_description("redone: " + name + " Def " + old_def + " -> " + new_def);
    wait_for_at(4, 35, padded(new_def, 2));
    keys({"BTab"});
    wait_for_description("Attack Value.");
    keys({"C-e"});
    wait_for_description("reverted: " + name + " Atk " + new_atk + " -> " + old_atk);
    wait_for_at(4, 30, padded(old_atk, 3));
    // The next key puts the field's help back.
    keys({"Tab"});
    wait_for_description("Defensive Value.");
    save_form();
    update();

    std::vector<std::uint8_t> expected = original;
    expected.at(written.unit_block_at() + written.layout.unit_values[2][5]) =
        static_cast<std::uint8_t>(std::stoi(new_def));
    const std::vector<std::uint8_t> now = read_bytes(exe);
    ASSERT_EQ(now.size(), original.size());
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], expected[i]) << "byte " << i;
    quit_without_question();
}

// Ctrl-End and Ctrl-Home jump to the same column of the last and the first
// record, the bottom border counts the records, and letters typed in an F2
// list move to the first advance that starts with them.
TEST_F(Editors, CtrlHomeEndRecordCountAndTypeToFindInTheTechList) {
    start();
    keys({"e"});
    wait_for_at(0, 34, "UNIT EDITOR");
    wait_for_at(21, 63, " record 1 of 28 ");
    repeat("Tab", 4);
    wait_for_description("Attack Value.");
    keys({"C-End"});
    wait_for_at(21, 62, " record 28 of 28 ");
    EXPECT_EQ(session->pane_format("#{cursor_y} #{cursor_x}"), "20 30");
    keys({"C-Home"});
    wait_for_at(21, 63, " record 1 of 28 ");
    EXPECT_EQ(session->pane_format("#{cursor_y} #{cursor_x}"), "2 30");
    wait_for_description("Attack Value.");

    // The first advance whose name starts as the last one's does.
    const std::string wanted = written.rules.tech_names.back();
    std::size_t first = 0;
    while (lower(written.rules.tech_names[first]).rfind(lower(wanted.substr(0, 2)), 0) != 0)
        ++first;
    repeat("Tab", 6);
    wait_for_description("Tech advance required to build this unit (Press F2 for list).");
    keys({"F2"});
    wait_for_description(screen::choice_list_hint);
    session->type(lower(wanted.substr(0, 2)));
    keys({"Enter"});
    wait_for_at(2, 59, padded(written.rules.tech_names[first], 20));
    quit_form();
    quit_without_question();
}

// A value that differs from ZOR.EXE is drawn in a colour of its own while
// the form runs and when it is opened again; after Update the description
// line says so and the mark is gone.
TEST_F(Editors, ChangedValueIsMarkedUntilUpdateWritesIt) {
    start();
    auto rows_look_alike = [&](int a, int b) {
        const std::string coloured = session->screen_with_colours();
        return colour_signature(coloured, a) == colour_signature(coloured, b);
    };
    keys({"e"});
    wait_for_at(0, 34, "UNIT EDITOR");
    ASSERT_TRUE(rows_look_alike(4, 5)) << session->screen_with_colours();
    const std::string new_atk = unit_value(2, 4) == "9" ? "8" : "9";
    keys({"Down", "Down"});
    repeat("Tab", 4);
    wait_for_description("Attack Value.");
    session->type(new_atk);
    keys({"Tab", "Up", "Up"});  // the cursor away from unit 2's row
    wait_for_at(4, 30, padded(new_atk, 3));
    ASSERT_TRUE(session->wait_for([&](const screen_rows&) { return !rows_look_alike(4, 5); }))
        << session->screen_with_colours();
    save_form();

    keys({"e"});
    wait_for_at(0, 34, "UNIT EDITOR");
    EXPECT_FALSE(rows_look_alike(4, 5)) << session->screen_with_colours();
    EXPECT_TRUE(rows_look_alike(5, 6));
    quit_form();

    update();
    wait_for_description("ZOR.EXE updated. Backup of ZOR.EXE written to ZOR.BAK");
    keys({"e"});
    wait_for_at(0, 34, "UNIT EDITOR");
    wait_for_at(4, 30, padded(new_atk, 3));
    EXPECT_TRUE(rows_look_alike(4, 5)) << session->screen_with_colours();
    quit_form();
    quit_without_question();
}

// The mouse: a click on a menu item runs it, a click on a field puts the
// cursor there (on a name, into the record's first field), the wheel
// moves through the records; with NO_MOUSE set the mouse is left alone.
TEST_F(Editors, MouseClicksMenuItemsAndFieldsAndTheWheelScrolls) {
    using mouse = tmux_session::mouse;
    start();
    session->send_mouse(mouse::click, 9, 36);  // "Edit Units"
    wait_for_at(0, 34, "UNIT EDITOR");
    session->send_mouse(mouse::click, 4, 31);  // unit 2's Atk
    wait_for_description("Attack Value.");
    EXPECT_EQ(session->pane_format("#{cursor_y} #{cursor_x}"), "4 31");
    session->type("7");
    keys({"Tab"});
    wait_for_at(4, 30, "7  ");
    session->send_mouse(mouse::click, 6, 3);  // unit 4's name
    wait_for_description(rep_description(written.rules, 4));
    EXPECT_EQ(session->pane_format("#{cursor_y} #{cursor_x}"), "6 14");
    for (int i = 0; i < 7; ++i) session->send_mouse(mouse::wheel_down, 10, 10);
    wait_for_at(21, 63, "record 26 of 28");
    wait_for_at(20, 1, padded(written.rules.units[25].name, 11));
    EXPECT_EQ(session->pane_format("#{mouse_standard_flag}"), "1");
    quit_form();
    quit_without_question();

    // NO_MOUSE: the terminal is never asked to report the mouse.
    session = std::make_unique<tmux_session>(game.path(), std::vector<std::string>{},
                                             session_options{80, 25, {"NO_MOUSE=1"}});
    wait_for_row(24, unit_menu_help);
    EXPECT_EQ(session->pane_format("#{mouse_standard_flag}#{mouse_any_flag}"), "00");
    quit_without_question();
}

TEST_F(Editors, UnitTechColumnTakesNamesNoneAndTheListAndTheListScrolls) {
    const std::vector<std::uint8_t> original = read_bytes(exe);
    start();
    keys({"e"});
    wait_for_at(0, 34, "UNIT EDITOR");

    // Unit 0: an advance typed in small letters is shown as spelled.
    const int old0 = written.rules.units[0].values[10];
    const int advance = old0 == 12 ? 13 : 12;
    const std::string name = written.rules.tech_names[static_cast<std::size_t>(advance)];
    repeat("Tab", 10);
    wait_for_description("Tech advance required to build this unit (Press F2 for list).");
    repeat("DC", 20);
    session->type(lower(name));
    wait_for_at(2, 59, padded(lower(name), 20));
    keys({"Tab"});
    wait_for_at(2, 59, padded(name, 20));

    // Unit 1: an unknown name is refused and keeps the cursor; none is taken.
    repeat("Tab", 10);
    repeat("DC", 20);
    session->type("no such advance");
    keys({"Tab"});
    wait_for_description(
        "Field value is too large or small (no advance of that name; F2 lists them)");
    EXPECT_EQ(session->pane_format("#{cursor_y}"), "3");
    keys({"Home"});
    repeat("DC", 20);
    session->type("none");
    keys({"Tab"});
    wait_for_at(3, 59, padded("None", 20));

    // Unit 2: F2, one row down, Enter.
    const int old2 = written.rules.units[2].values[10];
    const std::size_t chosen =
        std::min<std::size_t>(old2 >= 67 ? 67 : static_cast<std::size_t>(old2) + 1, 67);
    const int chosen_tech = chosen == 67 ? 255 : static_cast<int>(chosen);
    repeat("Tab", 10);
    keys({"F2"});
    wait_for_description(screen::choice_list_hint);
    keys({"Down", "Enter"});
    wait_for_at(4, 59, padded(written.tech_name(chosen_tech), 20));
    keys({"Tab"});
    wait_for_description(rep_description(written.rules, 3));

    // Down from unit 3 to unit 20: the list scrolls by one row at a time.
    repeat("Down", 17);
    wait_for_at(20, 1, padded(written.rules.units[20].name, 11));
    wait_for_at(19, 1, padded(written.rules.units[19].name, 11));
    wait_for_at(2, 1, padded(written.rules.units[2].name, 11));

    save_form();
    update();
    std::vector<std::uint8_t> expected = original;
    auto put_tech = [&](std::size_t unit, int tech) {
        const std::size_t at = written.unit_block_at() + written.layout.unit_values[unit][10];
        expected.at(at) = static_cast<std::uint8_t>(tech & 0xFF);
        expected.at(at + 1) = static_cast<std::uint8_t>(tech >= 67 ? 0xFF : 0x00);
    };
    put_tech(0, advance);
    put_tech(1, 255);
    put_tech(2, chosen_tech);
    const std::vector<std::uint8_t> now = read_bytes(exe);
    ASSERT_EQ(now.size(), original.size());
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], expected[i]) << "byte " << i;
    quit_without_question();
}

// Rep names its advance on the description line, follows what is typed,
// and F2 lists the advances, putting back the number that F10 and Update
// then write as the unit's byte.
TEST_F(Editors, RepNamesItsAdvanceAndF2PutsBackItsNumber) {
    const std::vector<std::uint8_t> original = read_bytes(exe);
    start();
    keys({"e"});
    wait_for_at(0, 34, "UNIT EDITOR");
    wait_for_description(rep_description(written.rules, 0));

    // Unit 0: a number typed digit by digit, named as it grows.
    const int typed = written.rules.units[0].values[0] == 12 ? 13 : 12;
    session->type("1");
    wait_for_description("1 = " + written.rules.tech_names[1]);
    session->type(std::to_string(typed).substr(1));
    wait_for_description(std::to_string(typed) + " = " + written.rules.tech_names[typed]);

    // Unit 1: F2, Sky Anchors by its first letters (or the last row,
    // "always available", when unit 1 has Sky Anchors already), Enter.
    const std::size_t sky_anchors = 47;
    ASSERT_EQ(written.rules.tech_names[sky_anchors], "Sky Anchors");
    const bool had_it = written.rules.units[1].values[0] == sky_anchors;
    const int chosen = had_it ? 127 : static_cast<int>(sky_anchors);
    keys({"Down", "F2"});
    wait_for_description(screen::choice_list_hint);
    if (had_it) {
        keys({"End"});
    } else {
        session->type("Sky");
    }
    keys({"Enter"});
    wait_for_at(3, 14, padded(std::to_string(chosen), 3));
    wait_for_description(had_it ? "127 = always available" : "47 = Sky Anchors");

    save_form();
    update();
    std::vector<std::uint8_t> expected = original;
    expected.at(written.unit_block_at() + written.layout.unit_values[0][0]) =
        static_cast<std::uint8_t>(typed);
    expected.at(written.unit_block_at() + written.layout.unit_values[1][0]) =
        static_cast<std::uint8_t>(chosen);
    const std::vector<std::uint8_t> now = read_bytes(exe);
    ASSERT_EQ(now.size(), original.size());
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], expected[i]) << "byte " << i;
    quit_without_question();
}

TEST_F(EdgeEditors, ImprovementNamesCutTerrainHasNoChoicesLeaderTraitsByLetter) {
    start();

    // Improvements: the 25-character name shows its first 24.
    const std::string long_name = written.rules.improvements[40].name;
    ASSERT_EQ(long_name.size(), 25u);
    keys({"i"});
    wait_for_at(0, 28, "CITY IMPROVEMENT EDITOR");
    wait_for_at(1, 2, "Improvement");
    wait_for_at(1, 27, "Cost  Maint  Tech required");
    keys({"NPage", "NPage"});
    ASSERT_TRUE(session->wait_for([&](const screen_rows& s) {
        for (int row = 2; row <= 20; ++row)
            if (s.text(row, 2, 25) == long_name.substr(0, 24) + " ") return true;
        return false;
    })) << session->screen().dump();
    EXPECT_FALSE(session->screen().contains(long_name));
    quit_form();

    // Terrain: F2 has nothing to offer.
    keys({"t"});
    wait_for_at(0, 30, "TERRAIN VALUE EDITOR");
    wait_for_at(1, 30, "Cost  Def  Food  Prod  Trade");
    wait_for_description("Movement cost.");
    keys({"F2"});
    wait_for_description(screen::form_no_choices_text);
    quit_form();

    // Leaders: leader 0 has no trait 1, so the cursor starts in its trait 2;
    // two Tabs on is leader 1's trait 1 (screen row 4).
    keys({"l"});
    wait_for_at(0, 31, "ZOR LEADER EDITOR");
    {
        const screen_rows s = session->screen();
        EXPECT_EQ(s.text(1, 2, 6), "Leader") << s.dump();
        EXPECT_EQ(s.text(1, 21, 7), "Trait 1");
        EXPECT_EQ(s.text(1, 41, 7), "Trait 2");
        EXPECT_EQ(s.text(1, 61, 7), "Trait 3");
        // Leader 3 (row 6): its name and its third trait, nothing between.
        EXPECT_EQ(s.text(6, 2, 13), padded(written.rules.leaders[3].name, 13));
        EXPECT_EQ(s.text(6, 15, 46), std::string(46, ' '));
        EXPECT_NE(s.text(6, 61, 13), std::string(13, ' '));
    }
    wait_for_description("Trait 2. (Press F2 for choices)");
    keys({"Tab", "Tab"});
    wait_for_description("Trait 1. (Press F2 for choices)");
    repeat("DC", 13);
    session->type("a");
    keys({"Tab"});
    wait_for_at(4, 21, "Aggressive   ");
    wait_for_description("Trait 2. (Press F2 for choices)");
    repeat("DC", 13);
    session->type("f");
    keys({"Tab"});
    wait_for_description("Field value is too large or small (Expansionist, None or Perfectionist)");
    wait_for_at(4, 41, padded("f", 13));
    EXPECT_EQ(session->pane_format("#{cursor_y}"), "4");
    quit_form();
    // Nothing was saved: Quit asks nothing.
    quit_without_question();
}

}  // namespace
}  // namespace zor::e2e

namespace zor::e2e {
namespace {

// Regression: F10 in an editor without any edit used to rewrite untouched
// tech and trait words (a "None" over 68..254, a trait shown as "Error"),
// so Update then changed ZOR.EXE. Now nothing differs, and Update leaves
// the file as it was: not rewritten, no backup made.
TEST_F(EdgeEditors, SavingEveryEditorWithoutEditsLeavesTheGameProgramUntouched) {
    const auto bytes = read_bytes(exe);
    const auto untouched_since = fs::last_write_time(exe);
    start();
    for (const char* item : {"e", "i", "t", "l"}) {
        keys({item});
        ASSERT_TRUE(session->wait_for_text("EDITOR")) << item << "\n" << session->screen().dump();
        save_form();
    }
    keys({"u"});
    ASSERT_TRUE(session->wait_for_text(std::string(update_question))) << session->screen().dump();
    keys({"y"});
    ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
        return !s.contains(std::string(update_question)) &&
               !s.contains(std::string(update_progress));
    })) << session->screen().dump();
    quit_without_question();
    EXPECT_EQ(read_bytes(exe), bytes);
    EXPECT_EQ(fs::last_write_time(exe), untouched_since);
    EXPECT_FALSE(fs::exists(game.file("ZOR.BAK")));
}

}  // namespace
}  // namespace zor::e2e

namespace zor::e2e {
namespace {

// The record after `from` whose unit name holds `part` in any case, on
// past the last unit to the first; -1 for none.
int next_unit_holding(const fixture::fixture_rules& rules, int from, const std::string& part) {
    return next_name_holding(names_of(rules.units), from, part);
}

// Find from the Rep column (a number field), then n, then a name no unit
// holds; '/' and 'n' typed in the Tech column go into it. Nothing is written.
TEST_F(Editors, FindGoesToTheNextNameNWrapsTextFieldsStillTakeSlashAndN) {
    const std::vector<std::uint8_t> original = read_bytes(exe);
    start();
    keys({"e"});
    wait_for_at(0, 34, "UNIT EDITOR");

    // Three letters from the middle of unit 20's name, off the first screen.
    const std::string& name20 = written.rules.units.at(20).name;
    ASSERT_GE(name20.size(), 5U);
    const std::string part = lower(name20.substr(1, 3));
    keys({"/"});
    wait_for_description(screen::find_prompt_label);
    session->type(part);
    keys({"Enter"});
    int at = next_unit_holding(written.rules, 0, part);
    ASSERT_GT(at, 0);
    wait_for_description("find \"" + part +
                         "\": " + written.rules.units.at(static_cast<std::size_t>(at)).name);
    ASSERT_TRUE(session->wait_for_text("record " + std::to_string(at + 1) + " of 28"))
        << session->screen().dump();
    // n until the search has gone past the last unit to the first again.
    for (int round = 0; round < 30; ++round) {
        const int next = next_unit_holding(written.rules, at, part);
        keys({"n"});
        const std::string said = "find \"" + part + "\": " +
                                 written.rules.units.at(static_cast<std::size_t>(next)).name +
                                 (next <= at ? " (from the top)" : "");
        wait_for_description(said);
        ASSERT_TRUE(session->wait_for_text("record " + std::to_string(next + 1) + " of 28"))
            << session->screen().dump();
        const bool wrapped = next <= at;
        at = next;
        if (wrapped) break;
    }

    keys({"/"});
    wait_for_description(std::string(screen::find_prompt_label) + part);  // the text found last
    session->type("qxqz");
    keys({"Enter"});
    wait_for_description("find \"qxqz\": not found");

    // Tech takes '/' and 'n' as typed characters; Ctrl-F finds from it too.
    repeat("Tab", 10);
    wait_for_description("Tech advance required to build this unit (Press F2 for list).");
    session->type("n/n");
    ASSERT_TRUE(session->wait_for([](const screen_rows& s) { return s.contains("n/n"); }))
        << session->screen().dump();
    keys({"C-e"});  // back to the value in the file
    const auto& unit = written.rules.units.at(static_cast<std::size_t>(at));
    wait_for_description("reverted: " + unit.name + " Tech \"n/n\" -> \"" +
                         written.tech_name(unit.values[10]) + "\"");
    keys({"C-f"});
    wait_for_description(std::string(screen::find_prompt_label) + "qxqz");
    ASSERT_EQ(next_unit_holding(written.rules, at, name20), 20);
    session->type(lower(name20));
    keys({"Enter"});
    wait_for_description("find \"" + lower(name20) + "\": " + name20 +
                         (at >= 20 ? " (from the top)" : ""));
    ASSERT_TRUE(session->wait_for_text("record 21 of 28")) << session->screen().dump();

    quit_form();
    quit_without_question();
    EXPECT_EQ(read_bytes(exe), original);
}

// The leader form has no record list and no number field: Ctrl-F finds a
// leader by a part of its name, the cursor going to that leader's row;
// Ctrl-F and Enter on the text it offers finds the next, past the last to
// the first; 'n' is typed into the trait as any letter is.
TEST_F(Editors, FindInTheLeaderFormGoesToTheLeadersRow) {
    const std::vector<std::uint8_t> original = read_bytes(exe);
    const std::vector<std::string> names = names_of(written.rules.leaders);
    start();
    keys({"l"});
    wait_for_at(0, 31, "ZOR LEADER EDITOR");

    const std::string& name5 = names.at(5);
    ASSERT_GE(name5.size(), 4U);
    const std::string part = lower(name5.substr(1, 2));
    keys({"C-f"});
    wait_for_description(screen::find_prompt_label);
    session->type(part);
    keys({"Enter"});
    int at = next_name_holding(names, 0, part);
    ASSERT_GT(at, 0);
    wait_for_description(
        screen::find_result_text(part, names.at(static_cast<std::size_t>(at)), false));
    EXPECT_EQ(session->pane_format("#{cursor_y}"), std::to_string(at + 3));

    // 'n' in a trait is a letter of it.
    const std::string col = session->pane_format("#{cursor_x}");
    session->type("n");
    wait_for_at(at + 3, std::stoi(col), padded("n", 13));
    keys({"C-e"});
    ASSERT_TRUE(session->wait_for([&](const screen_rows& s) {
        return description_row(s).rfind("reverted: " + names.at(static_cast<std::size_t>(at)), 0) ==
               0;
    })) << session->screen().dump();

    // Ctrl-F offers the text found last; Enter finds the next, until the
    // search has gone on from the first leader.
    for (int round = 0; round < 20; ++round) {
        const int next = next_name_holding(names, at, part);
        keys({"C-f"});
        wait_for_description(std::string(screen::find_prompt_label) + part);
        keys({"Enter"});
        wait_for_description(
            screen::find_result_text(part, names.at(static_cast<std::size_t>(next)), next <= at));
        EXPECT_EQ(session->pane_format("#{cursor_y}"), std::to_string(next + 3));
        const bool wrapped = next <= at;
        at = next;
        if (wrapped) break;
    }

    quit_form();
    quit_without_question();
    EXPECT_EQ(read_bytes(exe), original);
}

// The coded columns say what their value means as it is typed; a value
// with no stated meaning shows the column's help.
TEST_F(Editors, CodedColumnsSayWhatTheTypedValueMeans) {
    const std::vector<std::uint8_t> original = read_bytes(exe);
    start();
    keys({"e"});
    wait_for_at(0, 34, "UNIT EDITOR");
    keys({"Tab"});  // ALS
    struct typed {
        const char* keys;
        std::string said;
    };
    const typed als[] = {
        {"1", "Type of Unit: 1 = AIR"},
        {"BSpace", "Type of Unit: 0 = LAND"},  // a blank field holds 0
        {"2", "Type of Unit: 2 = SEA"},
        {"BSpace", "Type of Unit: 0 = LAND"},
        {"7", "Type of Unit: 0 = LAND, 1 = AIR, 2 = SEA."},
    };
    for (const typed& t : als) {
        keys({t.keys});
        wait_for_description(t.said);
    }
    keys({"Tab", "Tab"});  // M
    session->type("2");
    wait_for_description("Must end at city/carrier: 2 = Every Other Turn");
    repeat("Tab", 3);  // Cost
    session->type("1");
    wait_for_description("Resource Cost: 1 = 10");
    session->type("2");
    wait_for_description("Resource Cost: 12 = 120");
    keys({"Tab"});  // Vis
    session->type("3");
    wait_for_description("Visibility: 3 = 2 on Sea");
    session->type("3");
    wait_for_description(
        "Visibility: 0 = Adjacent, 2 = 2 on land, 3 = 2 on Sea, Other values = ?.");
    quit_form();

    keys({"t"});
    wait_for_at(0, 30, "TERRAIN VALUE EDITOR");
    keys({"Tab"});  // Def
    session->type("4");
    wait_for_description("Defense modifier: 4 = 100%");
    quit_form();
    quit_without_question();
    EXPECT_EQ(read_bytes(exe), original);
}

}  // namespace
}  // namespace zor::e2e
