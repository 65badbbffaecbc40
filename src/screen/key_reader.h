#pragma once
// Keys from the real terminal, as typed key events.

#include "screen/keys.h"

namespace zor::screen {

// Reads from the terminal the running terminal_session owns. Holds no
// state of its own, so any part of the program may make one.
class terminal_keys final : public key_source {
public:
    // Waits for a key. A change of terminal size comes back as
    // key_code::resize after the screen (or the size request) has been drawn
    // again.
    key_event read_key() override;
    // Throws away the keys typed and not yet read.
    void discard_typeahead() override;
};

}  // namespace zor::screen
