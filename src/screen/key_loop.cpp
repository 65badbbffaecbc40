/*
 * Passes keys to one handler until it replies close or result; after handled or refused the loop
 * reads on, with a refused key ringing the bell first.
 */
#include "screen/key_loop.h"

#include "screen/terminal.h"

namespace zor::screen {

key_reply run_key_loop(key_source& keys, const key_handler& handler) {
    return run_key_loop(keys, handler, sound_bell);
}

key_reply run_key_loop(key_source& keys, const key_handler& handler,
                       const std::function<void()>& bell) {
    for (;;) {
        const key_reply reply = handler(keys.read_key());
        if (reply == key_reply::refused) bell();
        if (reply == key_reply::close || reply == key_reply::result) return reply;
    }
}

}  // namespace zor::screen
