// The vertical menu's moves and letter selection, and the main menu's Quit
// rules, run on a headless screen with scripted keys.

#include "screen/menu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "form_test_support.h"
#include "rules/rules_model.h"
#include "screen/screen_text.h"
#include "screen/terminal.h"
#include "shell/main_menu.h"

namespace zor {
namespace {

using screen::key_code;
using screen::key_event;
using screen::menu_entry;
using screen::testing::ch;
using screen::testing::key;
using screen::testing::scripted_keys;

// What the screen showed before each key: the description line names the
// highlighted item, so a test can follow the highlight.
struct screen_notes {
    std::vector<std::string> descriptions;
    std::vector<std::vector<std::string>> screens;
};

void note_each_screen(scripted_keys& keys, screen_notes& notes) {
    keys.on_read = [&notes](std::size_t) {
        const auto rows = screen::read_screen_text();
        notes.descriptions.push_back(rows.at(24).substr(0, rows.at(24).find_last_not_of(' ') + 1));
        notes.screens.push_back(rows);
    };
}

TEST(MenuNavigation, LettersPickTheNextItemWithThatInitial) {
    const std::vector<menu_entry> entries = {
        {"Save", ""}, {"Edit", ""}, {"show", ""}, {"Quit", ""}};
    struct row {
        int current;
        char32_t letter;
        int expected;
    };
    const std::vector<row> cases = {
        {0, U's', 2},  {2, U'S', 0},  {1, U'S', 2},       {3, U's', 0},  // either case, wrapping
        {0, U'e', 1},  {1, U'e', 1},                       // the current item comes last
        {0, U'x', -1}, {0, U' ', -1}, {0, U'\u00e9', -1},  // no label begins with it
    };
    for (const auto& c : cases)
        EXPECT_EQ(screen::item_starting_with(entries, c.current, c.letter), c.expected)
            << "from " << c.current << " letter " << static_cast<unsigned>(c.letter);
    EXPECT_EQ(screen::item_after(3, 4), 0);
    EXPECT_EQ(screen::item_before(0, 4), 3);
}

class MainMenuOnScreen : public ::testing::Test {
protected:
    screen::terminal_session terminal{screen::terminal_kind::headless};
    rules_model model;
    game_program_file game_program;
    session run{model, game_program};
};

TEST_F(MainMenuOnScreen, StrayKeysKeepTheHighlightAndQuitEndsAtOnceWhenUpToDate) {
    main_menu menu = show_title_and_menu();
    scripted_keys keys({ch('x'), key(key_code::escape), key(key_code::down), key(key_code::f10),
                        key(key_code::up), key(key_code::up), ch('q')});
    screen_notes seen;
    note_each_screen(keys, seen);
    run_main_menu(menu, run, keys);
    const std::vector<std::string> expected = {
        "Edit values for military unit data",
        "Edit values for military unit data",
        "Edit values for military unit data",
        "Edit values for city improvements & WOWs.",
        "Edit values for city improvements & WOWs.",
        "Edit values for military unit data",
        "Quit program & return to DOS",
    };
    EXPECT_EQ(seen.descriptions, expected);
    EXPECT_EQ(seen.screens.at(1), seen.screens.at(0));  // 'x' changed nothing
    EXPECT_EQ(seen.screens.at(2), seen.screens.at(0));  // nor did ESC
}

TEST_F(MainMenuOnScreen, QuitWithUnsavedChangesAsksUntilYes) {
    run.rules_up_to_date = false;
    main_menu menu = show_title_and_menu();
    scripted_keys keys(
        {ch('q'), ch('n'), key(key_code::enter), key(key_code::escape), ch('Q'), ch('a'), ch('y')});
    screen_notes seen;
    note_each_screen(keys, seen);
    run_main_menu(menu, run, keys);
    // The question stands on row 20 while it waits; the highlight stays
    // on Quit after each refusal.
    ASSERT_EQ(seen.screens.size(), 7u);
    for (std::size_t i : {1u, 3u, 5u, 6u})
        EXPECT_NE(seen.screens[i].at(20).find("Exit program without saving changes (Y/N)?"),
                  std::string::npos)
            << i;
    for (std::size_t i : {2u, 4u}) {
        EXPECT_EQ(seen.screens[i].at(20).find("Exit program"), std::string::npos) << i;
        EXPECT_EQ(seen.descriptions[i], "Quit program & return to DOS") << i;
    }
}

// In monochrome the menu is reverse video; curses would add that to every
// character written into the menu, and the highlight lost its own look.
TEST(MonochromeMenu, HighlightDoesNotInheritTheMenusReverseVideo) {
    setenv("NO_COLOR", "1", 1);
    {
        screen::terminal_session terminal{screen::terminal_kind::headless};
        ASSERT_TRUE(screen::monochrome());
        screen::vertical_menu menu(8, 32, {{"One", "first"}, {"Two", "second"}},
                                   screen::menu_style{}, nullptr);
        EXPECT_TRUE(screen::cell_has_role(9, 34, screen::color_role::menu_highlight));
        EXPECT_TRUE(screen::cell_has_role(10, 34, screen::color_role::menu));
    }
    unsetenv("NO_COLOR");
}

}  // namespace
}  // namespace zor
