// A menu item that fails with an error nobody handled leaves the editor
// running, with the saved rules still in the session.

#include <gtest/gtest.h>

#include <new>
#include <string>

#include "form_test_support.h"
#include "screen/screen_text.h"
#include "screen/terminal.h"
#include "shell/main_menu.h"

namespace zor {
namespace {

using screen::key_code;
using screen::testing::key;
using screen::testing::scripted_keys;

TEST(MainMenuItem, AnErrorIsShownAndTheMenuStaysWithTheSavedRules) {
    screen::terminal_session terminal{screen::terminal_kind::headless};
    rules_model model;
    model.unit_table[0].atk = 7;
    game_program_file game_program;
    session run{model, game_program};
    run.rules_up_to_date = false;  // a form was saved with F10

    const main_menu_item failing{
        "Saved Game  ", "",
        [](session&, screen::key_source&) -> menu_step { throw std::bad_alloc(); }};
    scripted_keys keys({key(key_code::escape)});
    std::string shown;
    keys.on_read = [&shown](std::size_t) {
        for (const std::string& row : screen::read_screen_text()) shown += row + "\n";
    };
    EXPECT_EQ(run_menu_item(failing, run, keys), menu_step::stay);
    EXPECT_NE(shown.find("zoredit: out of memory; the rules you saved"), std::string::npos)
        << shown;
    EXPECT_FALSE(run.rules_up_to_date) << "Quit must still ask";
    EXPECT_EQ(run.model.unit_table[0].atk, 7);
    EXPECT_EQ(keys.left(), 0u);
}

}  // namespace
}  // namespace zor
