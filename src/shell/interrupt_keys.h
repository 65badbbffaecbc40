#pragma once
// The keys of the interactive run, with the two ways out that work from
// any screen: Ctrl-C means Quit, and q or ESC leave the size request. Both
// ask first when leaving would lose work (leave_decision.h); asked, a
// second Ctrl-C leaves without saving.

#include <functional>

#include "screen/key_loop.h"
#include "screen/keys.h"

namespace zor {

class interrupt_keys final : public screen::key_source {
public:
    // `unsaved` tells whether leaving now would lose changes.
    interrupt_keys(screen::key_source& keys, std::function<bool()> unsaved);

    // The next key for the screen: not Ctrl-C, and none typed while the
    // terminal is too small. Throws screen::leave_program when the user
    // leaves.
    screen::key_event read_key() override;
    void discard_typeahead() override { keys_.discard_typeahead(); }
    std::function<bool()> watch_form_edits(std::function<bool()> edited) override;

    // Reads keys for the size request while it is up.
    void wait_for_room();

private:
    bool unsaved() const { return (unsaved_ && unsaved_()) || (form_edited_ && form_edited_()); }
    // The next key that is not for the size request.
    screen::key_event read_fitting_key();
    screen::key_reply answer_size_request(const screen::key_event& key);
    void quit_on_interrupt();

    screen::key_source& keys_;
    std::function<bool()> unsaved_;
    // The running form's edits, while a form reads keys from here.
    std::function<bool()> form_edited_;
    bool asking_at_size_request_ = false;
};

}  // namespace zor
