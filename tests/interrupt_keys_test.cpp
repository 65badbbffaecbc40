// Ctrl-C read through the shell's keys, on a headless screen: the keys
// around it pass, and leaving follows decide_leaving (leave_decision_test).

#include "shell/interrupt_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "form_test_support.h"
#include "screen/terminal.h"

namespace zor {
namespace {

using screen::key_code;
using screen::key_event;
using screen::testing::ch;
using screen::testing::key;
using screen::testing::scripted_keys;

// One scripted run of keys. A script that doesn't leave has to end with a key that passes, since
// the loop checks for its end only between reads.
struct interrupt_case {
    const char* name;
    bool unsaved;
    std::vector<key_event> script;
    bool leaves;
    std::vector<key_event> passed;  // what the screen gets before the end
};

TEST(InterruptKeys, CtrlCLeavesAtOnceOrAfterTheQuitQuestion) {
    screen::terminal_session terminal{screen::terminal_kind::headless};
    const key_event ctrl_c = key(key_code::interrupt);
    const std::vector<interrupt_case> cases{
        {"nothing_unsaved_leaves_at_once", false, {ch('a'), ctrl_c, ch('b')}, true, {ch('a')}},
        {"unsaved_and_yes", true, {ch('a'), ctrl_c, ch('y')}, true, {ch('a')}},
        {"unsaved_and_a_second_ctrl_c", true, {ctrl_c, ch('x'), ctrl_c}, true, {}},
        {"unsaved_and_no_goes_on", true, {ctrl_c, ch('n'), ch('b')}, false, {ch('b')}},
        {"unsaved_and_escape_goes_on",
         true,
         {ctrl_c, key(key_code::escape), ch('b')},
         false,
         {ch('b')}},
    };
    for (const interrupt_case& c : cases) {
        scripted_keys script(c.script);
        // The question's answer is taken from the same script, so the keys that answer it are used
        // up here too.
        interrupt_keys keys(script, [&c] { return c.unsaved; });
        std::vector<key_event> passed;
        bool left = false;
        // One read can take several keys: for Ctrl-C, n, b with something unsaved, a single call
        // returns b.
        try {
            while (!script.empty()) passed.push_back(keys.read_key());
        } catch (const screen::leave_program&) {
            // The read that throws adds nothing, so passed keeps just the keys returned before it.
            left = true;
        }
        EXPECT_EQ(left, c.leaves) << c.name;
        // Also shows that answers don't leak to the screen: the x between two Ctrl-Cs must be
        // absent.
        EXPECT_EQ(passed, c.passed) << c.name;
    }
}

}  // namespace
}  // namespace zor
