// What the terminal sends, as a user's terminal sends it: Alt with a key,
// the other families' Home and End, a full field, Ctrl-Z and fg with a
// resize in between, and a terminal that cannot move its cursor.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/started_program.h"
#include "e2e/tmux_session.h"
#include "e2e/unit_rep.h"
#include "screen/form_messages.h"
#include "shell/main_menu.h"
#include "test_text.h"

namespace zor::e2e {
namespace {

using zor::testing::padded;

// Unit 0's ALS field, where Tab goes from Rep.
const std::string type_help = als_description(default_fixture_rules(), 0);
constexpr std::string_view tech_help =
    "Tech advance required to build this unit (Press F2 for list).";

class TerminalInput : public started_program {
protected:
    void open_units() {
        session->send_keys({"e"});
        wait_for_description(rep_description(default_fixture_rules(), 0));
    }
    void type_into_first_rep(std::string_view value) {
        session->type(value);
        ASSERT_TRUE(session->wait_for([&](const screen_rows& s) {
            return s.text(2, 14, 3) == padded(value, 3);
        })) << session->screen().dump();
    }
};

// Alt-y is ESC y at once: read as ESC (the quit question) and y (its
// answer) it would throw the edit away.
TEST_F(TerminalInput, AltYLeavesTheFormOpenWithTheEdit) {
    start();
    open_units();
    type_into_first_rep("9");
    session->send_bytes("\x1by");
    session->send_bytes("\x1b[1;3A");  // Alt-Up, as xterm sends it
    // Tab is taken as Tab only while editing: the question would keep it.
    session->send_keys({"Tab"});
    wait_for_description(type_help);
    EXPECT_EQ(session->screen().text(2, 14, 3), "9  ");
    EXPECT_EQ(session->screen().text(0, 34, 11), "UNIT EDITOR");
}

// PuTTY, rxvt and the Linux console send End as ESC [ 4 ~ whatever TERM
// says; read as ESC and letters it would open the quit question.
TEST_F(TerminalInput, EndAsTheVt220SequenceUnderAnXtermTermMovesToTheLastField) {
    start({80, 25, {"TERM=xterm-256color"}});
    open_units();
    session->send_bytes("\x1b[4~");  // the end of the text in the field
    session->send_bytes("\x1b[4~");  // the last field of the record
    wait_for_description(tech_help);
    session->send_keys({"Right"});
    session->send_bytes("\x1b[1~");  // Home, the same family's: column 59 again
    session->send_keys({"Right"});
    ASSERT_TRUE(session->wait_for([&](const screen_rows&) {
        return session->pane_format("#{cursor_x} #{cursor_y}") == "60 2";
    })) << session->pane_format("#{cursor_x} #{cursor_y}");
    EXPECT_FALSE(session->screen().contains(std::string(screen::form_quit_question)));
}

// "100" typed into Maint (two digits) must not leave 10 with only a bell.
TEST_F(TerminalInput, AThirdDigitInATwoDigitFieldIsRefusedWithTheFieldsRange) {
    start();
    session->send_keys({"i"});
    ASSERT_TRUE(session->wait_for_text("CITY IMPROVEMENT EDITOR")) << session->screen().dump();
    session->send_keys({"Tab"});
    wait_for_description("Maintence cost per turn.");
    session->type("100");
    wait_for_description("Maint takes 0 to 99");
    EXPECT_EQ(session->screen().text(2, 34, 2), "10");
}

// Ctrl-Z from an interactive shell, the terminal made smaller while the
// program is stopped, fg, and the terminal made whole again: no screen may
// stay cut at the smaller width.
TEST_F(TerminalInput, CtrlZAndFgWithAResizeInBetweenRedrawTheWholeScreen) {
    session_options options;
    options.interactive_shell = true;
    start(options);
    open_units();
    type_into_first_rep("9");
    const screen_rows before = session->screen();

    session->send_keys({"C-z"});
    ASSERT_TRUE(session->wait_for_text("Stopped")) << session->screen().dump();
    session->resize(70, 20);
    session->type("fg");
    session->send_keys({"Enter"});
    ASSERT_TRUE(session->wait_for_text("this one is 70x20")) << session->screen().dump();
    session->resize(80, 25);
    ASSERT_TRUE(session->wait_for([&](const screen_rows& s) { return s == before; }))
        << "expected\n"
        << before.dump() << "got\n"
        << session->screen().dump();

    // And the editor goes on where it was.
    session->send_keys({"Tab"});
    wait_for_description(type_help);
    EXPECT_EQ(session->screen().text(2, 14, 3), "9  ");
}

// A terminal curses cannot draw on is refused on standard error with what
// to do next, and the message names an empty TERM as such; "zoredit:"
// stands once.
TEST_F(TerminalInput, ATerminalThatCannotMoveItsCursorIsRefused) {
    struct refused_term_case {
        const char* term;
        const char* begins;  // the message's start, which fits on one row
    };
    const refused_term_case cases[] = {
        {"TERM=dumb", "zoredit: cannot use this terminal (TERM=dumb): the terminal database"},
        {"TERM=no-such-terminal", "zoredit: cannot use this terminal (TERM=no-such-terminal)"},
        {"TERM=", "zoredit: TERM is empty, so the editor cannot tell which terminal it"},
    };
    for (const refused_term_case& c : cases) {
        SCOPED_TRACE(c.term);
        session = std::make_unique<tmux_session>(game.path(), std::vector<std::string>{},
                                                 session_options{80, 25, {c.term}});
        const std::optional<int> status = session->wait_for_exit();
        ASSERT_TRUE(status.has_value()) << session->screen().dump();
        EXPECT_EQ(*status, 1);
        EXPECT_TRUE(session->screen().contains(c.begins)) << session->screen().dump();
        EXPECT_FALSE(session->screen().contains("zoredit: zoredit")) << session->screen().dump();
        EXPECT_TRUE(session->terminal_settings_restored());
    }
}

}  // namespace
}  // namespace zor::e2e
