#include "platform/terminal_signals.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "platform/console_modes.h"
#include "platform/windows/terminal_wakes.h"

// The console's counterparts of POSIX's signals: Ctrl-Break and the
// console's closing (the control handler, on a thread of its own), a
// crash (the unhandled-exception filter) and abort (SIGABRT, which the C
// library still raises). Each gives the terminal back first. There is no
// Ctrl-Z stop, and Ctrl-C is a key (console_modes.h).

namespace zor {
namespace {

// Read by the handlers, which may run on another thread.
void (*run_before_ending)() = nullptr;
std::atomic<bool> ending{false};
HANDLE wake_event = nullptr;
std::atomic<bool> resized{false};
std::atomic<bool> interrupted{false};

LPTOP_LEVEL_EXCEPTION_FILTER previous_filter = nullptr;
using signal_handler = void (*)(int);
signal_handler previous_abort = SIG_DFL;

// What Windows ends a console program with when its console closes.
constexpr UINT closed_console_exit = 0xC000013A;  // STATUS_CONTROL_C_EXIT

void give_back_before_ending() {
    if (ending.exchange(true)) return;
    if (run_before_ending != nullptr) run_before_ending();
    give_console_back();
}

void wake_for(std::atomic<bool>& reason) {
    reason = true;
    if (wake_event != nullptr) SetEvent(wake_event);
}

BOOL WINAPI on_console_control(DWORD event) {
    if (event == CTRL_C_EVENT) {
        // Only when another program sends it: the console itself gives
        // Ctrl-C as a key.
        wake_for(interrupted);
        return TRUE;
    }
    // Ctrl-Break, the window closed, logoff, shutdown: the default
    // handler ends the process next.
    give_back_before_ending();
    return FALSE;
}

LONG WINAPI on_crash(EXCEPTION_POINTERS* exception) {
    give_back_before_ending();
    return previous_filter != nullptr ? previous_filter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

extern "C" void on_abort(int signal_number) {
    give_back_before_ending();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

extern "C" void give_console_back_at_exit() { give_console_back(); }

}  // namespace

void wake_for_resize() { wake_for(resized); }

wake_source terminal_wake_handle() { return wake_event; }

void install_terminal_signals(void (*before_ending)()) {
    run_before_ending = before_ending;
    ending = false;
    // Reset by hand: drain_terminal_wakes does it.
    wake_event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (wake_event == nullptr) throw std::runtime_error("cannot create an event");
    SetConsoleCtrlHandler(on_console_control, TRUE);
    previous_filter = SetUnhandledExceptionFilter(on_crash);
    previous_abort = std::signal(SIGABRT, on_abort);
    if (previous_abort == SIG_IGN) std::signal(SIGABRT, SIG_IGN);

    static bool exit_hook_registered = false;
    if (!exit_hook_registered) {
        std::atexit(give_console_back_at_exit);
        exit_hook_registered = true;
    }
}

void remove_terminal_signals() {
    SetConsoleCtrlHandler(on_console_control, FALSE);
    SetUnhandledExceptionFilter(previous_filter);
    std::signal(SIGABRT, previous_abort == SIG_ERR ? SIG_DFL : previous_abort);
    if (wake_event != nullptr) CloseHandle(wake_event);
    wake_event = nullptr;
    resized = false;
    interrupted = false;
}

terminal_wake_reasons drain_terminal_wakes() {
    // Reset first: a wake-up after it sets the event again.
    if (wake_event != nullptr) ResetEvent(wake_event);
    terminal_wake_reasons reasons;
    reasons.resized = resized.exchange(false);
    reasons.interrupted = interrupted.exchange(false);
    return reasons;
}

// Never asked for: the console has no Ctrl-Z stop, so no wake-up says
// suspend.
void stop_until_continued() {}

void raise_hang_up() {
    give_back_before_ending();
    ExitProcess(closed_console_exit);
}

}  // namespace zor
