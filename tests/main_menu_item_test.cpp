// A menu item that fails with an error nobody handled leaves the editor
// running, with the saved rules still in the session; Update writes only
// when ZOR.EXE does not hold the rules already.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "form_test_support.h"
#include "game_bytes.h"
#include "screen/screen_text.h"
#include "screen/terminal.h"
#include "shell/main_menu.h"
#include "temp_folder.h"

namespace zor {
namespace {

using screen::key_code;
using screen::testing::ch;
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

// Answered y: with nothing edited ZOR.EXE keeps every byte and its time,
// and neither a backup nor a history record is made; with an edit both are.
// Started with -C, the note names ZOR.EXE and its backup from where zoredit
// was started.
TEST(MainMenuUpdate, WritesNothingWhenZorExeHoldsTheRulesAlready) {
    namespace fs = std::filesystem;
    struct update_case {
        const char* what;
        bool edited;
        std::string note;  // the one line at the foot of the menu
        std::vector<std::string> entries;
        std::vector<std::string> folders;  // -C
    };
    const update_case cases[] = {
        {"nothing edited",
         false,
         "ZOR.EXE already holds these rules; nothing was written",
         {"ZOR.EXE"},
         {}},
        {"a value edited",
         true,
         "ZOR.EXE updated. Backup of ZOR.EXE written to ZOR.BAK",
         {"ZOR.BAK", "ZOR.EXE", "ZOREDIT.HIS"},
         {}},
        {"a value edited, with -C game",
         true,
         "game/ZOR.EXE updated. Backup of game/ZOR.EXE written to game/ZOR.BAK",
         {"ZOR.BAK", "ZOR.EXE", "ZOREDIT.HIS"},
         {"game"}},
    };
    for (const update_case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::temp_folder folder;
        const std::vector<std::uint8_t> exe = testing::game_exe(0x244DD);
        folder.write("ZOR.EXE", exe);
        // An hour back, so that a rewrite within the same second shows too.
        const fs::file_time_type old_time =
            fs::last_write_time(folder / "ZOR.EXE") - std::chrono::hours(1);
        fs::last_write_time(folder / "ZOR.EXE", old_time);

        rules_model model;
        game_program_file game_program;
        game_program.path = folder / "ZOR.EXE";
        std::ostringstream out;
        ASSERT_TRUE(read_rules_region(model, game_program));
        session run{model, game_program};
        run.on_disk = model;
        run.folders = c.folders;
        if (c.edited) {
            model.unit_block[20] ^= 1;
            run.rules_up_to_date = false;
        }

        screen::terminal_session terminal{screen::terminal_kind::headless};
        scripted_keys keys({ch('y')});
        EXPECT_EQ(update_game_file(run, keys), menu_step::stay);
        ASSERT_EQ(run.note.size(), 1u);
        EXPECT_EQ(run.note.front(), c.note);
        EXPECT_TRUE(run.rules_up_to_date);
        EXPECT_EQ(folder.entries(), c.entries);
        EXPECT_EQ(folder.read("ZOR.EXE") == exe, !c.edited);
        EXPECT_EQ(fs::last_write_time(folder / "ZOR.EXE") == old_time, !c.edited);
    }
}

}  // namespace
}  // namespace zor
