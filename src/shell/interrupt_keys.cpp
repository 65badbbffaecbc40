/*
 * Filters the key stream so that screens get neither Ctrl-C nor keys typed while the terminal is
 * too small. read_key draws from read_fitting_key, which serves the size request, and turns an
 * interrupt into the Quit question; leaving means throwing screen::leave_program through whatever
 * screen is waiting. Both ways out take their verdict from decide_leaving, and
 * asking_at_size_request_ carries an open question from one key to the next.
 */
#include "shell/interrupt_keys.h"

#include <string>
#include <utility>

#include "screen/key_loop.h"
#include "screen/message_boxes.h"
#include "screen/terminal.h"
#include "shell/leave_decision.h"
#include "shell/main_menu.h"

namespace zor {
namespace {

// Unwinds ask_question when Ctrl-C comes during the question; quit_on_interrupt catches it.
struct interrupted_again {};

// The keys of the Quit question: Ctrl-C there is no answer of the box's
// own, so it ends the question.
class interrupt_while_asked final : public screen::key_source {
public:
    interrupt_while_asked(std::function<screen::key_event()> read, screen::key_source& keys)
        : read_(std::move(read)), keys_(keys) {}
    screen::key_event read_key() override {
        const screen::key_event key = read_();
        if (key.code == screen::key_code::interrupt) throw interrupted_again{};
        return key;
    }
    void discard_typeahead() override { keys_.discard_typeahead(); }

private:
    std::function<screen::key_event()> read_;
    screen::key_source& keys_;
};

}  // namespace

interrupt_keys::interrupt_keys(screen::key_source& keys, std::function<bool()> unsaved)
    : keys_(keys), unsaved_(std::move(unsaved)) {}

// Hands back the watcher it replaces, so the caller can restore that one when its form ends.
std::function<bool()> interrupt_keys::watch_form_edits(std::function<bool()> edited) {
    return std::exchange(form_edited_, std::move(edited));
}

screen::key_event interrupt_keys::read_key() {
    for (;;) {
        const screen::key_event key = read_fitting_key();
        if (key.code != screen::key_code::interrupt) return key;
        quit_on_interrupt();
    }
}

// The size request is the screen on top while it is up: it takes every key.
screen::key_event interrupt_keys::read_fitting_key() {
    screen::key_event passed;
    screen::run_key_loop(keys_, [&](const screen::key_event& key) {
        if (screen::terminal_too_small()) return answer_size_request(key);
        // With room again, a question left open at the size request lapses, so a later q with
        // unsaved work asks afresh.
        asking_at_size_request_ = false;
        passed = key;
        return screen::key_reply::result;
    });
    return passed;
}

void interrupt_keys::wait_for_room() {
    if (screen::terminal_too_small()) {
        screen::run_key_loop(keys_, [&](const screen::key_event& key) {
            answer_size_request(key);
            return screen::terminal_too_small() ? screen::key_reply::handled
                                                : screen::key_reply::close;
        });
    }
    asking_at_size_request_ = false;
}

// Keys that are no answer are thrown away without a sound.
screen::key_reply interrupt_keys::answer_size_request(const screen::key_event& key) {
    const std::optional<leave_input> input = size_request_input(key);
    if (!input) return screen::key_reply::handled;
    const leave_step step = decide_leaving(*input, asking_at_size_request_, unsaved());
    // early_stop makes run_interactive return 1; the throws in quit_on_interrupt leave it unset.
    if (step.leave) throw screen::leave_program{.early_stop = true};
    asking_at_size_request_ = step.asking;
    screen::show_size_request(asking_at_size_request_);
    return screen::key_reply::handled;
}

void interrupt_keys::quit_on_interrupt() {
    if (decide_leaving(leave_input::leave, false, unsaved()).leave) throw screen::leave_program{};
    // The question reads through read_fitting_key, not read_key: an interrupt has to reach the
    // wrapper instead of opening a second question inside the first.
    interrupt_while_asked keys([this] { return read_fitting_key(); }, keys_);
    // Keeps this value when interrupted_again cuts the question short, so the second Ctrl-C
    // decides as leave with the question open.
    leave_input answer = leave_input::leave;
    try {
        answer = quit_answer(
            screen::ask_question(keys, 0, question_row, {std::string(quit_question)}, "YN"));
    } catch (const interrupted_again&) {
    }
    if (decide_leaving(answer, true, true).leave) throw screen::leave_program{};
    screen::update_screen();
}

}  // namespace zor
