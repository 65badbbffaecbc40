/*
 * Checks the rules for leaving by plain calls, with no screen, session or key source set up. A raw
 * key becomes a leave_input through size_request_input, or an answer to the Quit question does
 * through quit_answer; decide_leaving then combines that input with two flags into a leave_step.
 * The two translations and the decision are tested apart, so a failure tells which half is wrong.
 */
#include "shell/leave_decision.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "screen/message_boxes.h"

namespace zor {
namespace {

struct leave_case {
    const char* name;
    leave_input input;
    bool question_open;
    bool unsaved;
    // First flag: leave now. Second flag: put the question. Both false means stay, which also
    // drops a question that is open.
    leave_step expected;
};

// One table for Quit, Ctrl-C and the size request.
TEST(leave_decision_test, asks_only_when_work_would_be_lost_and_a_second_request_means_it) {
    // With work unsaved, question_open settles a repeated request: leave gives {false, true} while
    // it is false and {true, false} once it is true. Escape gives {false, false} in that second
    // case.
    const std::vector<leave_case> cases{
        {"leave_with_nothing_unsaved", leave_input::leave, false, false, {true, false}},
        {"leave_with_work_unsaved_asks", leave_input::leave, false, true, {false, true}},
        {"leave_again_while_asked", leave_input::leave, true, true, {true, false}},
        {"escape_with_nothing_unsaved", leave_input::escape, false, false, {true, false}},
        {"escape_with_work_unsaved_asks", leave_input::escape, false, true, {false, true}},
        {"escape_takes_back_the_question", leave_input::escape, true, true, {false, false}},
        {"yes_to_the_question", leave_input::yes, true, true, {true, false}},
        {"yes_without_a_question", leave_input::yes, false, true, {false, false}},
        {"no_to_the_question", leave_input::no, true, true, {false, false}},
        {"no_without_a_question", leave_input::no, false, false, {false, false}},
    };
    for (const leave_case& c : cases) {
        EXPECT_EQ(decide_leaving(c.input, c.question_open, c.unsaved), c.expected) << c.name;
    }
}

TEST(leave_decision_test, size_request_takes_q_ctrl_c_escape_y_and_n_only) {
    using screen::key_code;
    using screen::key_event;
    struct key_case {
        key_event key;
        std::optional<leave_input> expected;
    };
    // nullopt marks a key that is no answer at all. Resize is among them, so changing the
    // terminal's size neither leaves nor counts as a no.
    const std::vector<key_case> cases{
        {key_event::character(U'q'), leave_input::leave},
        {key_event::character(U'Q'), leave_input::leave},
        {key_event::of(key_code::interrupt), leave_input::leave},
        {key_event::of(key_code::escape), leave_input::escape},
        {key_event::character(U'y'), leave_input::yes},
        {key_event::character(U'N'), leave_input::no},
        {key_event::character(U'x'), std::nullopt},
        {key_event::of(key_code::enter), std::nullopt},
        {key_event::of(key_code::resize), std::nullopt},
        {key_event::mouse(key_code::click, 1, 1), std::nullopt},
    };
    for (const key_case& c : cases) {
        EXPECT_EQ(size_request_input(c.key), c.expected)
            << static_cast<int>(c.key.code) << " " << static_cast<char>(c.key.ch);
    }
}

TEST(leave_decision_test, quit_question_answers) {
    // These are the values read_choice_key returns for "YN": letters arrive upper-cased and Escape
    // as escape_choice, hence no lower-case rows.
    EXPECT_EQ(quit_answer(U'Y'), leave_input::yes);
    EXPECT_EQ(quit_answer(U'N'), leave_input::no);
    EXPECT_EQ(quit_answer(screen::escape_choice), leave_input::escape);
}

}  // namespace
}  // namespace zor
