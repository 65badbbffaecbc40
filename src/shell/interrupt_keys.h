#pragma once
// Ctrl-C during the interactive run means Quit, wherever the user is: it
// leaves at once when nothing would be lost, and otherwise asks the Quit
// question over the screen; a second Ctrl-C while asked leaves without
// saving.

#include <functional>

#include "screen/keys.h"

namespace zor {

class interrupt_keys final : public screen::key_source {
public:
    // `unsaved` tells whether leaving now would lose changes.
    interrupt_keys(screen::key_source& keys, std::function<bool()> unsaved);

    // The next key that is not Ctrl-C; throws screen::leave_program when
    // Ctrl-C ends the run.
    screen::key_event read_key() override;
    void discard_typeahead() override { keys_.discard_typeahead(); }

private:
    void quit_on_interrupt();

    screen::key_source& keys_;
    std::function<bool()> unsaved_;
};

}  // namespace zor
