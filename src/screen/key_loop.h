#pragma once
// The one way keys are read: a loop that reads a key and hands it to the
// screen on top, the handler of the innermost screen that is running. A
// screen that opens another (a menu item that runs a form, a form that
// shows a message) runs a loop of its own for it, so the call stack is the
// stack of handlers and the top one always gets the key first.
//
// A handler says what it made of the key. A key it refuses rings the bell
// and changes nothing; a key it means to swallow quietly it calls handled.

#include <cstdint>
#include <functional>

#include "screen/keys.h"

namespace zor::screen {

enum class key_reply : std::uint8_t {
    handled,  // used or deliberately swallowed; the screen stays
    refused,  // not for this screen: the bell rings
    close,    // the screen is done with nothing to give
    result,   // the screen is done and has its result
};

using key_handler = std::function<key_reply(const key_event& key)>;

// Reads keys and hands each to `handler` until it answers close or result,
// which is returned. A refused key rings `bell` (the terminal's by default).
key_reply run_key_loop(key_source& keys, const key_handler& handler);
key_reply run_key_loop(key_source& keys, const key_handler& handler,
                       const std::function<void()>& bell);

}  // namespace zor::screen
