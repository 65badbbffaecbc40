// The title box, the main menu, Update and Quit in a real terminal: the
// program runs in tmux on a generated game folder and is read back from
// the screen.

#include <gtest/gtest.h>
#include <signal.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"
#include "e2e/unit_rep.h"
#include "screen/message_boxes.h"
#include "shell/main_menu.h"
#include "test_text.h"

namespace zor::e2e {
namespace {

namespace fs = std::filesystem;
using screen::message_box_geometry;
using screen::message_box_layout;
using screen::press_escape_text;
using screen::question_box_geometry;
using screen::screen_box;
using zor::testing::padded;

const std::array<std::string, 7> labels = {"Edit Units  ", "Improvements", "Terrain     ",
                                           "Leaders     ", "Update      ", "Saved Game  ",
                                           "Quit        "};
const std::array<std::string, 7> descriptions = {
    "Edit values for military unit data",
    "Edit values for city improvements & WOWs.",
    "Edit terrain values.",
    "Edit leader traits.",
    "UPDATE ZOR.EXE FILE!",
    "Load and Edit Units in a 'Saved Game' file.",
    "Quit program & return to DOS",
};

bool shows_description(const screen_rows& s, std::size_t item) {
    std::string expected = descriptions.at(item);
    expected.resize(80, ' ');
    return description_row(s) == expected;
}

class MainMenu : public ::testing::Test {
protected:
    game_folder game;

    std::unique_ptr<tmux_session> start(const std::vector<std::string>& args = {},
                                        session_options options = {}) {
        auto session = std::make_unique<tmux_session>(game.path(), args, options);
        return session;
    }
    static void expect_menu_ready(const tmux_session& session) {
        ASSERT_TRUE(session.wait_for([](const screen_rows& s) {
            return s.contains(std::string(title_text)) && shows_description(s, 0);
        })) << session.screen().dump();
        EXPECT_EQ(session.pane_format("#{alternate_on} #{cursor_flag}"), "1 0");
    }
    static void expect_highlight(const tmux_session& session, std::size_t item) {
        ASSERT_TRUE(session.wait_for([item](const screen_rows& s) {
            return shows_description(s, item);
        })) << "item "
            << item << "\n"
            << session.screen().dump();
        const std::string coloured = session.screen_with_colours();
        const int highlighted = 9 + static_cast<int>(item);
        const int other = item == 0 ? 10 : 9;
        const std::string plain = colour_signature(coloured, other);
        for (int row = 9; row <= 15; ++row) {
            if (row == highlighted)
                EXPECT_NE(colour_signature(coloured, row), plain)
                    << "row " << row << " should be highlighted";
            else
                EXPECT_EQ(colour_signature(coloured, row), plain)
                    << "row " << row << " should not be highlighted";
        }
    }
    static void expect_ends(const tmux_session& session, int status) {
        const auto exit_status = session.wait_for_exit();
        ASSERT_TRUE(exit_status.has_value()) << session.screen().dump();
        EXPECT_EQ(*exit_status, status);
        EXPECT_TRUE(session.terminal_settings_restored());
        // Back on the shell's own screen, cursor shown: the program's
        // picture is gone.
        EXPECT_EQ(session.pane_format("#{alternate_on} #{cursor_flag}"), "0 1");
        const screen_rows s = session.screen();
        EXPECT_FALSE(s.contains(std::string(title_text))) << s.dump();
        EXPECT_FALSE(s.contains("Edit Units")) << s.dump();
    }
    // A question box of one line centred with its top on row 19.
    static void expect_question(const screen_rows& s, std::string_view question) {
        const screen_box box = question_box_geometry({std::string(question)}, 0, question_row);
        const int right = box.col + box.width - 1;
        EXPECT_EQ(s.text(19, box.col, 1), "╔") << s.dump();
        EXPECT_EQ(s.text(19, right, 1), "╗");
        EXPECT_EQ(s.text(20, box.col, box.width), "║" + std::string(question) + "║");
        EXPECT_EQ(s.text(21, box.col, 1), "╚");
        EXPECT_EQ(s.text(21, right, 1), "╝");
    }
};

TEST_F(MainMenu, TitleBoxMenuAndDescriptionStandWhereTheyBelong) {
    auto session = start();
    expect_menu_ready(*session);
    const screen_rows s = session->screen();

    EXPECT_EQ(s.text(0, 0, 1), "┌") << s.dump();
    EXPECT_EQ(s.text(0, 79, 1), "┐");
    EXPECT_EQ(s.text(4, 0, 1), "└");
    EXPECT_EQ(s.text(4, 79, 1), "┘");
    EXPECT_EQ(
        s.text(0, 1, 78), std::string() + [] {
            std::string line;
            for (int i = 0; i < 78; ++i) line += "─";
            return line;
        }());
    EXPECT_EQ(s.text(1, 26, 28), "ZOR.EXE  Editor  Version 1.2");
    EXPECT_EQ(s.text(1, 0, 26), "│" + std::string(25, ' '));
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(s.text(row, 0, 1), "│");
        EXPECT_EQ(s.text(row, 79, 1), "│");
    }

    // The menu: double border, rows 8 to 16, columns 32 to 47.
    EXPECT_EQ(s.text(8, 32, 16), "╔══════════════╗");
    for (std::size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(s.text(9 + static_cast<int>(i), 32, 16), "║ " + labels[i] + " ║");
    EXPECT_EQ(s.text(16, 32, 16), "╚══════════════╝");
    EXPECT_EQ(s.text(8, 31, 1), " ");
    EXPECT_EQ(s.text(8, 48, 1), " ");
    for (int row : {5, 6, 7, 17, 18, 19, 20, 21, 22})
        EXPECT_EQ(s.text(row, 0, 80), std::string(80, ' ')) << row;
    EXPECT_EQ(s.text(23, 0, 80), std::string(72, ' ') + "F1 Help ");

    expect_highlight(*session, 0);
}

TEST_F(MainMenu, HighlightWrapsAndTheDescriptionFollowsIt) {
    auto session = start();
    expect_menu_ready(*session);
    for (std::size_t step = 1; step <= 7; ++step) {
        session->send_keys({"Down"});
        expect_highlight(*session, step % 7);
    }
    session->send_keys({"Up"});
    expect_highlight(*session, 6);
    session->send_keys({"Up"});
    expect_highlight(*session, 5);
    session->send_keys({"Down"});
    expect_highlight(*session, 6);
}

TEST_F(MainMenu, StrayLetterAndEscapeChangeNothing) {
    auto session = start();
    expect_menu_ready(*session);
    const std::string at_start = session->screen_with_colours();
    session->send_keys({"Down"});
    expect_highlight(*session, 1);
    const std::string on_second = session->screen_with_colours();

    // Each stray key is followed by a move, so once the move shows the
    // stray key has been dealt with too.
    session->send_keys({"x", "Up"});
    expect_highlight(*session, 0);
    EXPECT_EQ(session->screen_with_colours(), at_start);
    session->send_keys({"Escape", "Down"});
    expect_highlight(*session, 1);
    EXPECT_EQ(session->screen_with_colours(), on_second);
    session->send_keys({"X", "Escape", "Up"});
    expect_highlight(*session, 0);
    EXPECT_EQ(session->screen_with_colours(), at_start);
}

TEST_F(MainMenu, UpdateAnsweredNoOrEscapeWritesNothing) {
    const fs::path exe = game.file("ZOR.EXE");
    const auto bytes = backdate(exe);
    auto session = start();
    expect_menu_ready(*session);

    for (const char* answer : {"n", "Escape", "N"}) {
        session->send_keys({"u"});
        ASSERT_TRUE(session->wait_for_text(std::string(update_question)))
            << session->screen().dump();
        expect_question(session->screen(), update_question);
        expect_highlight(*session, 4);
        session->send_keys({"x", "Enter", answer});
        ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
            return !s.contains("Are you sure");
        })) << answer
            << "\n"
            << session->screen().dump();
        EXPECT_EQ(session->screen().text(19, 0, 80), std::string(80, ' ')) << answer;
    }
    // Still up to date: Quit asks nothing.
    session->send_keys({"q"});
    expect_ends(*session, 0);
    EXPECT_EQ(read_bytes(exe), bytes);
    EXPECT_EQ(fs::last_write_time(exe), long_ago);
}

TEST_F(MainMenu, UpdateAnsweredYesWithoutEditsLeavesTheFileUntouched) {
    const fs::path exe = game.file("ZOR.EXE");
    const auto bytes = backdate(exe);
    auto session = start();
    expect_menu_ready(*session);

    session->send_keys({"Down", "Down", "Down"});
    expect_highlight(*session, 3);
    session->send_keys({"U"});
    ASSERT_TRUE(session->wait_for_text(std::string(update_question))) << session->screen().dump();
    session->send_keys({"y"});
    ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
        return !s.contains("Are you sure") && !s.contains(std::string(update_progress));
    })) << session->screen().dump();
    // Said until the next key, which then does what it always does.
    ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
        return description_row(s) ==
               padded("ZOR.EXE already holds these rules; nothing was written", 80);
    })) << session->screen().dump();
    session->send_keys({"Down", "Up"});
    expect_highlight(*session, 4);

    session->send_keys({"q"});
    expect_ends(*session, 0);
    // Nothing differed, so nothing was written, backed up or kept.
    EXPECT_EQ(read_bytes(exe), bytes);
    EXPECT_EQ(fs::last_write_time(exe), long_ago);
    EXPECT_FALSE(fs::exists(game.file("ZOR.BAK")));
    EXPECT_FALSE(fs::exists(game.file("ZOREDIT.HIS")));
}

TEST_F(MainMenu, UpdateWithTheGameProgramGoneShowsTheErrorAndKeepsChangesUnsaved) {
    // LOAD leaves the rules unsaved, so Quit has something to ask about.
    ASSERT_EQ(run_program(game.path(), {ZOREDIT_BINARY, "SAVE", "rules.dat"}), 0);
    auto session = start({"LOAD", "rules.dat"});
    expect_menu_ready(*session);
    fs::remove(game.file("ZOR.EXE"));

    session->send_keys({"u"});
    ASSERT_TRUE(session->wait_for_text(std::string(update_question))) << session->screen().dump();
    session->send_keys({"y"});
    ASSERT_TRUE(session->wait_for_text(std::string(press_escape_text))) << session->screen().dump();
    {
        const screen_rows s = session->screen();
        const message_box_layout layout =
            message_box_geometry("ZOR.EXE: No such file or directory\n");
        const int left = layout.box.col;
        const int right = left + layout.box.width - 1;
        EXPECT_EQ(s.text(8, left, 1), "╔") << s.dump();
        EXPECT_EQ(s.text(8, right, 1), "╗") << s.dump();
        EXPECT_EQ(s.text(9, left, 1), "║");
        EXPECT_EQ(s.text(9, left + 1 + layout.text_col, 34), "ZOR.EXE: No such file or directory");
        EXPECT_EQ(s.text(9, right, 1), "║");
        EXPECT_EQ(s.text(10, left + 1 + layout.prompt_col, 28), press_escape_text);
        EXPECT_EQ(s.text(11, left, 1), "╚");
        EXPECT_EQ(s.text(11, right, 1), "╝");
        // The progress box waits underneath, centred on row 19.
        EXPECT_EQ(s.text(19, 30, 18), "╔════════════════╗") << s.dump();
        EXPECT_EQ(s.text(20, 30, 18), "║Updating ZOR.EXE║");
        EXPECT_EQ(s.text(21, 30, 18), "╚════════════════╝");
    }
    // Other keys leave the message; ESC closes it (as Enter does). Sending
    // Enter here would close it at once and leave the ESC after it waiting
    // for the escape delay, to be read with the next key as Alt and that key.
    session->send_keys({"y", "F10", "Escape"});
    ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
        return !s.contains(std::string(press_escape_text)) &&
               !s.contains(std::string(update_progress));
    })) << session->screen().dump();
    EXPECT_EQ(session->screen().text(8, 32, 16), "╔══════════════╗");
    expect_highlight(*session, 4);

    session->send_keys({"q"});
    ASSERT_TRUE(session->wait_for_text(std::string(quit_question))) << session->screen().dump();
    expect_question(session->screen(), quit_question);
    session->send_keys({"y"});
    expect_ends(*session, 0);
    EXPECT_FALSE(fs::exists(game.file("ZOR.EXE")));
}

TEST_F(MainMenu, QuitAfterLoadAsksUntilAnsweredYes) {
    ASSERT_EQ(run_program(game.path(), {ZOREDIT_BINARY, "SAVE", "rules.dat"}), 0);
    auto session = start({"LOAD", "rules.dat"});
    expect_menu_ready(*session);
    for (const char* answer : {"n", "Escape"}) {
        session->send_keys({"q"});
        ASSERT_TRUE(session->wait_for_text(std::string(quit_question))) << session->screen().dump();
        session->send_keys({answer});
        ASSERT_TRUE(
            session->wait_for([](const screen_rows& s) { return !s.contains("Exit program"); }));
        expect_highlight(*session, 6);
    }
    session->send_keys({"Q"});
    ASSERT_TRUE(session->wait_for_text(std::string(quit_question))) << session->screen().dump();
    session->send_keys({"Y"});
    expect_ends(*session, 0);
}

// A command the user meant but the command line did not take is refused in
// the terminal too: no editor, the reason, and exit 2; nothing written.
TEST_F(MainMenu, CommandLineItCannotTakeIsRefusedWithoutTheEditor) {
    auto session = start({"0x244E3", "DUMP", "o.txt"});
    const auto status = session->wait_for_exit();
    ASSERT_TRUE(status.has_value()) << session->screen().dump();
    EXPECT_EQ(*status, 2);
    EXPECT_TRUE(session->screen().contains("zoredit: '0x244E3' is not an offset: offsets are"))
        << session->screen().dump();
    EXPECT_FALSE(session->screen().contains("Edit Units")) << session->screen().dump();
    EXPECT_FALSE(fs::exists(game.file("o.txt")));
    EXPECT_FALSE(fs::exists(game.file("O.TXT")));
}

// Quit right after start-up ends at once (nothing to save), and so does
// Ctrl-C, which is Quit; termination and crash signals end the program
// too. Each way out leaves the terminal as the shell had it.
TEST_F(MainMenu, EveryWayOutGivesTheTerminalBack) {
    struct way_out {
        const char* key;    // a key to press, or
        int signal_number;  // a signal to send the program
        int status;
    };
    const std::vector<way_out> ways = {
        {"q", 0, 0},
        {"C-c", 0, 0},
        {nullptr, SIGTERM, 128 + SIGTERM},
        {nullptr, SIGHUP, 128 + SIGHUP},
        {nullptr, SIGSEGV, 128 + SIGSEGV},
        {nullptr, SIGABRT, 128 + SIGABRT},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.key != nullptr ? std::string("key ") + way.key
                                        : "signal " + std::to_string(way.signal_number));
        auto session = start();
        expect_menu_ready(*session);
        if (way.key != nullptr) {
            session->send_keys({way.key});
        } else {
            const int pid = session->program_pid();
            ASSERT_GT(pid, 0);
            ASSERT_EQ(kill(pid, way.signal_number), 0);
        }
        expect_ends(*session, way.status);
    }
}

TEST_F(MainMenu, SmallTerminalIsAskedToGrowAndTheMenuComesBack) {
    auto session = start({}, {80, 23, {}});
    ASSERT_TRUE(session->wait_for_text("this one is 80x23.")) << session->screen().dump();
    EXPECT_EQ(session->screen().row(0),
              "zoredit needs a terminal at least 80x24; this one is 80x23. Please enlarge it.  ");
    EXPECT_EQ(session->screen().row(1), padded("Press q or ESC to leave zoredit.", 80));
    EXPECT_FALSE(session->screen().contains("Edit Units"));
    session->send_keys({"x"});  // thrown away while the terminal is too small
    session->resize(80, 25);
    expect_menu_ready(*session);
    session->send_keys({"Down"});
    expect_highlight(*session, 1);

    // Shrinking while the menu runs asks again; growing back repaints the
    // screen as it was.
    const std::string before = session->screen_with_colours();
    session->resize(70, 25);
    ASSERT_TRUE(session->wait_for_text("this one is 70x25.")) << session->screen().dump();
    session->resize(80, 25);
    expect_highlight(*session, 1);
    EXPECT_EQ(session->screen_with_colours(), before);
    session->send_keys({"q"});
    expect_ends(*session, 0);
}

// The size request is no trap: q or ESC leaves it when nothing is unsaved;
// after LOAD (ZOR.EXE does not hold the rules yet) it asks first. Leaving
// there is an early stop, exit 1.
TEST_F(MainMenu, SmallTerminalLeavesOnQAndAsksWhenChangesAreUnsaved) {
    for (const char* key : {"q", "Escape"}) {
        SCOPED_TRACE(key);
        auto session = start({}, {70, 25, {}});
        ASSERT_TRUE(session->wait_for_text("this one is 70x25.")) << session->screen().dump();
        session->send_keys({key});
        expect_ends(*session, 1);  // an early stop: the editor never did its work
        EXPECT_TRUE(session->terminal_settings_restored());
    }

    ASSERT_EQ(run_program(game.path(), {ZOREDIT_BINARY, "SAVE", "rules.dat"}), 0);
    auto session = start({"LOAD", "rules.dat"});
    expect_menu_ready(*session);
    session->resize(70, 25);
    ASSERT_TRUE(session->wait_for_text("this one is 70x25.")) << session->screen().dump();
    const std::string asked = "Changes are not saved. Leave without saving them (y/n)?";
    session->send_keys({"q"});
    ASSERT_TRUE(session->wait_for_text(asked)) << session->screen().dump();
    session->send_keys({"n"});
    ASSERT_TRUE(session->wait_for_text("Press q or ESC to leave")) << session->screen().dump();
    session->send_keys({"q"});
    ASSERT_TRUE(session->wait_for_text(asked)) << session->screen().dump();
    session->send_keys({"y"});
    expect_ends(*session, 1);
}

// Ctrl-C is Quit: with a form's edits unsaved it asks the Quit question;
// n goes back to the form with the edit still there, and a second Ctrl-C
// while asked leaves without saving.
TEST_F(MainMenu, CtrlCWithUnsavedChangesAsksAndASecondOneLeaves) {
    const auto exe_bytes = read_bytes(game.file("ZOR.EXE"));
    auto session = start();
    expect_menu_ready(*session);
    session->send_keys({"e"});
    ASSERT_TRUE(session->wait_for_text("UNIT EDITOR")) << session->screen().dump();
    session->type("9");
    ASSERT_TRUE(session->wait_for([](const screen_rows& s) { return s.text(2, 14, 3) == "9  "; }))
        << session->screen().dump();
    session->send_keys({"C-c"});
    ASSERT_TRUE(session->wait_for_text(std::string(quit_question))) << session->screen().dump();
    session->send_keys({"n"});
    ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
        return !s.contains("Exit program") && s.text(2, 14, 3) == "9  ";
    })) << session->screen().dump();
    session->send_keys({"C-c"});
    ASSERT_TRUE(session->wait_for_text(std::string(quit_question))) << session->screen().dump();
    session->send_keys({"C-c"});
    expect_ends(*session, 0);
    EXPECT_TRUE(session->terminal_settings_restored());
    EXPECT_EQ(read_bytes(game.file("ZOR.EXE")), exe_bytes);
}

}  // namespace
}  // namespace zor::e2e

namespace zor::e2e {
namespace {

// F1 (or ? in the menu) shows the screen's keys over it; any key closes the
// box and does nothing else.
TEST_F(MainMenu, F1ShowsTheKeysOfTheMenuAndOfAForm) {
    auto session = start();
    expect_menu_ready(*session);
    const std::string menu_screen = session->screen_with_colours();
    for (const char* key : {"F1", "?"}) {
        SCOPED_TRACE(key);
        session->send_keys({key});
        ASSERT_TRUE(session->wait_for_text(std::string(main_menu_purpose)))
            << session->screen().dump();
        EXPECT_TRUE(session->screen().contains("Enter     run the item"));
        EXPECT_TRUE(session->screen().contains("Press any key to close this help"));
        session->send_keys({"x"});
        ASSERT_TRUE(session->wait_for([&](const screen_rows&) {
            return session->screen_with_colours() == menu_screen;
        })) << session->screen().dump();
    }

    session->send_keys({"e"});
    ASSERT_TRUE(session->wait_for_text("UNIT EDITOR")) << session->screen().dump();
    session->send_keys({"F1"});
    ASSERT_TRUE(session->wait_for_text("Edits the unit types of ZOR.EXE."))
        << session->screen().dump();
    EXPECT_TRUE(session->screen().contains("F10                     save the form"));
    session->send_keys({"5"});
    const std::string rep_line = rep_description(default_fixture_rules(), 0);
    ASSERT_TRUE(session->wait_for([&](const screen_rows& s) {
        return !s.contains("this help") && s.text(24, 0, 80) == padded(rep_line, 80);
    })) << session->screen().dump();
    EXPECT_NE(session->screen().text(2, 14, 3), "5  ");
    session->send_keys({"Escape"});
    ASSERT_TRUE(session->wait_for_text("Do you want to quit")) << session->screen().dump();
    session->send_keys({"y", "q"});
    expect_ends(*session, 0);
}

}  // namespace
}  // namespace zor::e2e
