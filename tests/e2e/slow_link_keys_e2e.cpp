// A key whose bytes come apart, as over ssh or a serial line: within the
// escape delay (100 ms unless ESCDELAY says otherwise) it is still one key,
// never ESC and letters; and ESC alone is the Escape key once the delay
// has passed. The split keys run under a delay far longer than their pause,
// so that a busy machine's scheduling cannot stretch the pause past it; the
// default delay itself is pinned where ESCDELAY is read.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "e2e/tmux_session.h"
#include "e2e/unit_rep.h"
#include "screen/form_messages.h"
#include "shell/main_menu.h"
#include "test_text.h"

namespace zor::e2e {
namespace {

struct split_case {
    const char* name;
    std::string first;   // bytes sent at once
    std::string second;  // the rest, after the pause; none for ESC alone
    std::chrono::milliseconds pause;
    std::vector<std::string> environment;
    std::string shown;        // text the key brings up
    std::string description;  // the bottom row it leaves, "" for any
};

// The first unit's Rep as the form shows it, untouched.
std::string padded_rep() {
    return zor::testing::padded(std::to_string(default_fixture_rules().units.at(0).values[0]), 3);
}

// Names the case in the test's listing in place of its bytes.
void PrintTo(const split_case& c, std::ostream* os) { *os << c.name; }

class SlowLinkKeys : public ::testing::TestWithParam<split_case> {};

TEST_P(SlowLinkKeys, ActAsTheKeyTheyMake) {
    const split_case& c = GetParam();
    game_folder game;
    std::vector<std::string> environment{"TERM=xterm-256color"};
    environment.insert(environment.end(), c.environment.begin(), c.environment.end());
    tmux_session session(game.path(), {}, session_options{80, 25, environment});
    ASSERT_TRUE(session.wait_for_text(title_text)) << session.screen().dump();
    session.send_keys({"e"});
    const std::string first_rep = rep_description(default_fixture_rules(), 0);
    ASSERT_TRUE(session.wait_for([&](const screen_rows& s) {
        return description_row(s).starts_with(first_rep);
    })) << session.screen().dump();

    session.send_bytes(c.first);
    if (!c.second.empty()) {
        std::this_thread::sleep_for(c.pause);
        session.send_bytes(c.second);
    }
    ASSERT_TRUE(session.wait_for([&](const screen_rows& s) {
        return s.contains(c.shown) &&
               (c.description.empty() || description_row(s).starts_with(c.description));
    })) << "awaited \""
        << c.shown << "\"\n"
        << session.screen().dump();
    const screen_rows s = session.screen();
    // Read as ESC and letters, the letters would land in the Rep field.
    EXPECT_EQ(s.text(2, 14, 3), padded_rep());
    if (c.shown != screen::form_quit_question) {
        EXPECT_FALSE(s.contains(screen::form_quit_question)) << s.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SlowLinkKeys,
    ::testing::Values(
        split_case{"DownInTwoParts",
                   "\x1b",
                   "[B",
                   std::chrono::milliseconds(60),
                   {"ESCDELAY=1000"},
                   "UNIT EDITOR",
                   rep_description(default_fixture_rules(), 1)},
        split_case{"F10InTwoParts",
                   "\x1b[2",
                   "1~",
                   std::chrono::milliseconds(60),
                   {"ESCDELAY=1000"},
                   std::string(screen::form_exit_question),
                   ""},
        split_case{"DownFarApartWithALongerEscdelay",
                   "\x1b",
                   "[B",
                   std::chrono::milliseconds(300),
                   {"ESCDELAY=1000"},
                   "UNIT EDITOR",
                   rep_description(default_fixture_rules(), 1)},
        split_case{"EscapeAlone", "\x1b", "", {}, {}, std::string(screen::form_quit_question), ""}),
    [](const ::testing::TestParamInfo<split_case>& test) { return test.param.name; });

}  // namespace
}  // namespace zor::e2e
