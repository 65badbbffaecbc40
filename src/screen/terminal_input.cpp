/*
 * Turns terminal bytes and signals into keys. read_terminal_key loops: it takes a finished key
 * from the decoder, else waits in poll_terminal, which feeds new bytes to that same decoder and
 * reports signals for the loop to act on. The decoder outlives single calls, so a sequence split
 * over two reads is still put together.
 */
#include "screen/terminal_input.h"

#include "platform/terminal_io.h"
#include "screen/terminal.h"

namespace zor::screen {
namespace {

key_decoder decoder;

void read_terminal_bytes() {
    char buffer[512];
    const long count = zor::read_terminal_bytes(buffer, sizeof buffer);
    if (count > 0) {
        decoder.feed(std::string_view(buffer, static_cast<std::size_t>(count)));
    } else if (count < 0) {
        end_for_lost_terminal();
    }
}

}  // namespace

key_decoder& terminal_decoder() { return decoder; }

void take_common_keys() {
    decoder = key_decoder();
    decoder.take_old_mouse_reports(false);
}

int input_timeout() { return decoder.waiting() ? escape_delay_ms() : -1; }

input_events poll_terminal(int timeout_ms) {
    const terminal_wait wait = wait_for_terminal(wake_descriptor(), timeout_ms);
    input_events events;
    if (wait.timed_out) {
        events.timed_out = true;
        return events;
    }
    if (wait.woken) events.wake = drain_wake_pipe();
    if (wait.hung_up) end_for_lost_terminal();
    if (wait.input) {
        read_terminal_bytes();
        events.input = true;
    }
    return events;
}

key_event read_terminal_key() {
    for (;;) {
        // Asked before waiting, since one read can bring several keys.
        if (std::optional<key_event> key = decoder.next_key()) {
            // The mouse counts in the terminal's columns, the program in its screen's.
            if (key->is_mouse()) key->col -= current_screen().origin_col;
            return *key;
        }
        input_events events = poll_terminal(input_timeout());
        if (events.wake.suspend) {
            suspend_program();
            // The size may have changed while stopped, and the screen needs drawing again anyway.
            events.wake.resized = true;
        }
        if (events.wake.resized) redraw_for_terminal_size();
        // When a resize came too, the redraw is done but only the interrupt is returned.
        if (events.wake.interrupted) return key_event::of(key_code::interrupt);
        if (events.wake.resized) return key_event::of(key_code::resize);
        if (events.timed_out) decoder.time_out();
    }
}

}  // namespace zor::screen
