/*
 * Forwards key reads to the terminal functions, throwing std::logic_error if no terminal is
 * started.
 */
#include "screen/key_reader.h"

#include <stdexcept>

#include "screen/terminal.h"

namespace zor::screen {

key_event terminal_keys::read_key() {
    if (!terminal_started()) throw std::logic_error("keys read without a terminal");
    return read_terminal_key();
}

// The qualifier reaches the free function; the bare name would call this member again without end.
void terminal_keys::discard_typeahead() { screen::discard_typeahead(); }

}  // namespace zor::screen
