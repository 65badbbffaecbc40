#include "screen/terminal_input.h"

#include <array>

#include "platform/terminal_io.h"
#include "screen/terminal.h"
#include "screen/terminal_curses.h"

namespace zor::screen {
namespace {

key_decoder decoder;

struct described_key {
    const char* capability;
    key_code code;
};
// kfnd and kslt: some terminals send Find for Home and Select for End.
constexpr std::array<described_key, 20> described_keys{{
    {"kcuu1", key_code::up},        {"kcud1", key_code::down},     {"kcub1", key_code::left},
    {"kcuf1", key_code::right},     {"khome", key_code::home},     {"kend", key_code::end},
    {"kfnd", key_code::home},       {"kslt", key_code::end},       {"kich1", key_code::other},
    {"kdch1", key_code::del},       {"kpp", key_code::page_up},    {"knp", key_code::page_down},
    {"kf1", key_code::f1},          {"kf2", key_code::f2},         {"kf3", key_code::f3},
    {"kf10", key_code::f10},        {"kcbt", key_code::back_tab},  {"kent", key_code::enter},
    {"kHOM5", key_code::ctrl_home}, {"kEND5", key_code::ctrl_end},
}};

// The description's string for a capability; empty when it names none.
std::string_view described(const char* capability) {
    const char* sequence = tigetstr(capability);
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return {};
    return sequence;
}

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

void add_described_keys() {
    decoder = key_decoder();
    for (const described_key& key : described_keys) {
        const std::string_view sequence = described(key.capability);
        if (!sequence.empty()) decoder.add_sequence(sequence, key.code);
    }
}

void take_mouse_reports(bool mouse_on) {
    decoder.take_old_mouse_reports(
        expects_old_mouse_reports(mouse_on, described("kf1"), described("kmous")));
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
        if (std::optional<key_event> key = decoder.next_key()) {
            // The mouse counts in the terminal's columns, the program in its screen's.
            if (key->is_mouse()) key->col -= current_screen().origin_col;
            return *key;
        }
        input_events events = poll_terminal(input_timeout());
        if (events.wake.suspend) {
            suspend_program();
            events.wake.resized = true;
        }
        if (events.wake.resized) redraw_for_terminal_size();
        if (events.wake.interrupted) return key_event::of(key_code::interrupt);
        if (events.wake.resized) return key_event::of(key_code::resize);
        if (events.timed_out) decoder.time_out();
    }
}

}  // namespace zor::screen
