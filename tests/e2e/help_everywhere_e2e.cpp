// F1 wherever "F1 Help" shows: over a form (the cursor hidden while the box
// is up), in the form's y/n question, in an F2 list and in a question box;
// and F1 as SCO terminals send it, when no mouse report can start so.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/started_program.h"
#include "e2e/tmux_session.h"
#include "screen/form_messages.h"
#include "screen/help_box.h"
#include "screen/help_keys.h"
#include "shell/main_menu.h"
#include "test_text.h"

namespace zor::e2e {
namespace {

using testing::padded;

constexpr std::string_view attack_help = "Attack Value.";
constexpr std::string_view tech_help =
    "Tech advance required to build this unit (Press F2 for list).";

class HelpEverywhere : public started_program {
protected:
    void open_units_at_attack() const {
        session->send_keys({"e"});
        ASSERT_TRUE(session->wait_for_text("UNIT EDITOR")) << session->screen().dump();
        for (int i = 0; i < 4; ++i) session->send_keys({"Tab"});
        wait_for_description(attack_help);
    }
    // Waits for the help box whose lines are given, every line of it shown.
    void expect_help_box(const std::vector<std::string>& lines) const {
        ASSERT_TRUE(session->wait_for_text(std::string(screen::help_box_close_hint)))
            << session->screen().dump();
        const screen_rows s = session->screen();
        for (const std::string& line : lines)
            EXPECT_TRUE(s.contains(line)) << line << "\n" << s.dump();
    }
    void wait_for_help_closed() const {
        ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
            return !s.contains(std::string(screen::help_box_close_hint));
        })) << session->screen().dump();
    }
    std::string cursor_shown() const { return session->pane_format("#{cursor_flag}"); }
    void wait_for_cursor(std::string_view flag) const {
        ASSERT_TRUE(session->wait_for([&](const screen_rows&) { return cursor_shown() == flag; }))
            << "cursor_flag should be " << flag << "\n"
            << session->screen().dump();
    }
    void quit_form_and_program() const {
        session->send_keys({"Escape"});
        wait_for_description(screen::form_quit_question);
        session->send_keys({"y"});
        ASSERT_TRUE(session->wait_for([](const screen_rows& s) { return !s.contains("EDITOR"); }))
            << session->screen().dump();
        session->send_keys({"q"});
        const auto status = session->wait_for_exit();
        ASSERT_TRUE(status.has_value()) << session->screen().dump();
        EXPECT_EQ(*status, 0);
    }
};

// The cursor would blink in the Atk field under the box, where no key goes.
TEST_F(HelpEverywhere, TheCursorIsHiddenOverTheHelpBoxAndBackInItsFieldAfter) {
    start();
    open_units_at_attack();
    wait_for_cursor("1");
    EXPECT_EQ(session->pane_format("#{cursor_y} #{cursor_x}"), "2 30");
    session->send_keys({"F1"});
    ASSERT_TRUE(session->wait_for_text(std::string(screen::help_box_close_hint)))
        << session->screen().dump();
    wait_for_cursor("0");
    session->send_keys({"x"});  // closes the box and types nothing
    wait_for_help_closed();
    wait_for_cursor("1");
    EXPECT_EQ(session->pane_format("#{cursor_y} #{cursor_x}"), "2 30");
    wait_for_description(attack_help);
    quit_form_and_program();
}

// F1 at "quit this form [y/n]": the question's keys; the key that closes
// the box answers nothing, the question waits on.
TEST_F(HelpEverywhere, F1InTheFormsQuestionShowsItsKeysAndTheQuestionStays) {
    start();
    open_units_at_attack();
    session->send_keys({"Escape"});
    wait_for_description(screen::form_quit_question);
    session->send_keys({"F1"});
    expect_help_box(screen::question_help_lines(false));
    wait_for_cursor("0");
    session->send_keys({"y"});  // only closes the box: the form stays
    wait_for_help_closed();
    wait_for_description(screen::form_quit_question);
    EXPECT_TRUE(session->screen().contains("UNIT EDITOR"));
    session->send_keys({"n"});
    wait_for_description(attack_help);
    wait_for_cursor("1");
    quit_form_and_program();
}

// F1 in the tech list: the list's keys; after the box the list is as it was
// and Enter still takes its row.
TEST_F(HelpEverywhere, F1InAnF2ListShowsItsKeysAndTheListStays) {
    start();
    open_units_at_attack();
    for (int i = 0; i < 6; ++i) session->send_keys({"Tab"});
    wait_for_description(tech_help);
    session->send_keys({"F2"});
    wait_for_description(screen::choice_list_hint);
    const std::string listed = session->screen().text(4, 59, 20);
    session->send_keys({"F1"});
    expect_help_box(screen::choice_list_help_lines());
    session->send_keys({"Escape"});  // closes the box, not the list
    wait_for_help_closed();
    wait_for_description(screen::choice_list_hint);
    EXPECT_EQ(session->screen().text(4, 59, 20), listed) << session->screen().dump();
    session->send_keys({"Escape"});
    wait_for_description(tech_help);
    quit_form_and_program();
}

// F1 in the main menu's Update question box: ESC answers it as n does there.
TEST_F(HelpEverywhere, F1InAQuestionBoxShowsItsKeysAndTheQuestionStays) {
    start();
    session->send_keys({"u"});
    ASSERT_TRUE(session->wait_for_text(std::string(update_question))) << session->screen().dump();
    session->send_keys({"F1"});
    expect_help_box(screen::question_help_lines(true));
    session->send_keys({"y"});  // only closes the box: nothing is written
    wait_for_help_closed();
    ASSERT_TRUE(session->wait_for_text(std::string(update_question))) << session->screen().dump();
    EXPECT_EQ(read_bytes(game.file("ZOR.EXE")), game.made_exe);
    session->send_keys({"n"});
    ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
        return !s.contains(std::string(update_question));
    })) << session->screen().dump();
    session->send_keys({"q"});
    const auto status = session->wait_for_exit();
    ASSERT_TRUE(status.has_value()) << session->screen().dump();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(read_bytes(game.file("ZOR.EXE")), game.made_exe);
}

// SCO's F1 (ESC [ M) and F2 (ESC [ N), as PuTTY sends them in its SCO
// mode whatever TERM says: with the mouse off no report starts so, and the
// key after F1 is a key of its own.
TEST_F(HelpEverywhere, ScoF1AndF2WorkWhileTheMouseIsOff) {
    start({80, 25, {"NO_MOUSE=1"}});
    open_units_at_attack();
    session->send_bytes("\x1b[M");
    ASSERT_TRUE(session->wait_for_text(std::string(screen::help_box_close_hint)))
        << session->screen().dump();
    session->send_keys({"x"});
    wait_for_help_closed();
    session->type("7");  // eaten as part of a mouse report, it would not show
    ASSERT_TRUE(session->wait_for_text_at(2, 30, "7  "));
    for (int i = 0; i < 6; ++i) session->send_keys({"Tab"});
    wait_for_description(tech_help);
    session->send_bytes("\x1b[N");
    wait_for_description(screen::choice_list_hint);
    session->send_keys({"Escape"});
    wait_for_description(tech_help);
    quit_form_and_program();
    EXPECT_EQ(read_bytes(game.file("ZOR.EXE")), game.made_exe);
}

}  // namespace
}  // namespace zor::e2e
