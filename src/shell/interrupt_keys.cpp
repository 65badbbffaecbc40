#include "shell/interrupt_keys.h"

#include <string>
#include <utility>

#include "screen/message_boxes.h"
#include "screen/terminal.h"
#include "shell/main_menu.h"

namespace zor {
namespace {

// The keys of the Quit question: Ctrl-C there is the answer yes.
class second_interrupt_leaves final : public screen::key_source {
public:
    explicit second_interrupt_leaves(screen::key_source& keys) : keys_(keys) {}
    screen::key_event read_key() override {
        const screen::key_event key = keys_.read_key();
        if (key.code == screen::key_code::interrupt) throw screen::leave_program{};
        return key;
    }
    void discard_typeahead() override { keys_.discard_typeahead(); }

private:
    screen::key_source& keys_;
};

}  // namespace

interrupt_keys::interrupt_keys(screen::key_source& keys, std::function<bool()> unsaved)
    : keys_(keys), unsaved_(std::move(unsaved)) {}

screen::key_event interrupt_keys::read_key() {
    for (;;) {
        const screen::key_event key = keys_.read_key();
        if (key.code != screen::key_code::interrupt) return key;
        quit_on_interrupt();
    }
}

void interrupt_keys::quit_on_interrupt() {
    if (!unsaved_ || !unsaved_()) throw screen::leave_program{};
    second_interrupt_leaves keys(keys_);
    if (ask_question(keys, 0, question_row, {std::string(quit_question)}, "YN") == U'Y')
        throw screen::leave_program{};
    screen::update_screen();
}

}  // namespace zor
