/*
 * Guards the terminal's release with one flag: signal handlers, the exit hook and ordinary callers
 * may all ask, and the first request after each taking acts.
 */
#include "screen/terminal_signals.h"

#include <csignal>
#include <cstdlib>

namespace zor::screen {
namespace {

// Read by the signal handlers, so a plain flag.
volatile std::sig_atomic_t terminal_taken = 0;

extern "C" void give_terminal_back_at_exit() { give_terminal_back(); }

}  // namespace

void set_terminal_taken(bool taken) { terminal_taken = taken ? 1 : 0; }

void give_terminal_back() {
    if (terminal_taken == 0) return;
    // Cleared first, so a signal arriving during the release does not start a second one.
    terminal_taken = 0;
    release_terminal();
}

wake_source wake_descriptor() { return terminal_wake_handle(); }

void install_signal_handlers() {
    install_terminal_signals(give_terminal_back);

    static bool exit_hook_registered = false;
    if (!exit_hook_registered) {
        std::atexit(give_terminal_back_at_exit);
        exit_hook_registered = true;
    }
}

void remove_signal_handlers() { remove_terminal_signals(); }

wake_reasons drain_wake_pipe() { return drain_terminal_wakes(); }

void suspend_program() {
    const bool was_taken = terminal_taken != 0;
    give_terminal_back();
    stop_until_continued();
    if (was_taken) set_terminal_taken(true);
}

void end_for_lost_terminal() {
    raise_hang_up();
    give_terminal_back();
    // Reached when the hang-up has not ended the process; _Exit runs no exit hooks, so the release
    // comes before it.
    std::_Exit(1);
}

}  // namespace zor::screen
