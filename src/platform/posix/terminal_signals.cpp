#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace zor {
namespace {

// Signals after which the process ends: before_ending runs first (the
// terminal is given back), then the signal takes its default course.
// SIGINT is not one: Ctrl-C reaches the program as a key.
constexpr std::array<int, 8> ending_signals{SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                            SIGABRT, SIGBUS, SIGFPE,  SIGILL};

// What the signal handlers write into the wake pipe.
constexpr char wake_resized = 'w';
constexpr char wake_interrupted = 'c';
constexpr char wake_suspend = 'z';

// Read by the signal handlers, so plain flags and descriptors.
void (*run_before_ending)() = nullptr;
int wake_pipe[2] = {-1, -1};

struct saved_actions {
    std::array<struct sigaction, ending_signals.size()> ending{};
    struct sigaction winch {};
    struct sigaction interrupt {};
    struct sigaction suspend {};
    struct sigaction resume {};
};
saved_actions saved;

extern "C" void on_ending_signal(int signal_number) {
    if (run_before_ending != nullptr) run_before_ending();
    // SA_RESETHAND has put the default action back and SA_NODEFER lets
    // the signal through at once.
    std::raise(signal_number);
}

void wake_with(char byte) {
    const int saved_errno = errno;
    if (wake_pipe[1] >= 0) {
        [[maybe_unused]] const auto written = write(wake_pipe[1], &byte, 1);
    }
    errno = saved_errno;
}

extern "C" void on_window_change(int) { wake_with(wake_resized); }
extern "C" void on_interrupt(int) { wake_with(wake_interrupted); }
extern "C" void on_suspend(int) { wake_with(wake_suspend); }
// The terminal may have changed size while the program was stopped, and
// nobody tells a stopped program.
extern "C" void on_continue(int) { wake_with(wake_resized); }

// Installs a handler that wakes the input wait; a signal the caller chose
// to ignore (nohup, a shell without job control) stays ignored.
void catch_signal(int signal_number, void (*handler)(int), struct sigaction& old) {
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, &old);
    if (old.sa_handler == SIG_IGN) sigaction(signal_number, &old, nullptr);
}

}  // namespace

int terminal_wake_handle() { return wake_pipe[0]; }

void install_terminal_signals(void (*before_ending)()) {
    run_before_ending = before_ending;
    if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create a pipe");
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = on_ending_signal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (std::size_t i = 0; i < ending_signals.size(); ++i) {
        sigaction(ending_signals[i], &action, &saved.ending[i]);
        if (saved.ending[i].sa_handler == SIG_IGN)
            sigaction(ending_signals[i], &saved.ending[i], nullptr);
    }
    catch_signal(SIGWINCH, on_window_change, saved.winch);
    catch_signal(SIGINT, on_interrupt, saved.interrupt);
    catch_signal(SIGTSTP, on_suspend, saved.suspend);
    catch_signal(SIGCONT, on_continue, saved.resume);
}

void remove_terminal_signals() {
    for (std::size_t i = 0; i < ending_signals.size(); ++i)
        sigaction(ending_signals[i], &saved.ending[i], nullptr);
    sigaction(SIGWINCH, &saved.winch, nullptr);
    sigaction(SIGINT, &saved.interrupt, nullptr);
    sigaction(SIGTSTP, &saved.suspend, nullptr);
    sigaction(SIGCONT, &saved.resume, nullptr);
    for (int& fd : wake_pipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

terminal_wake_reasons drain_terminal_wakes() {
    terminal_wake_reasons reasons;
    char buffer[64];
    for (ssize_t n = 0; (n = read(wake_pipe[0], buffer, sizeof buffer)) > 0;) {
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == wake_resized) reasons.resized = true;
            if (buffer[i] == wake_interrupted) reasons.interrupted = true;
            if (buffer[i] == wake_suspend) reasons.suspend = true;
        }
    }
    return reasons;
}

void stop_until_continued() {
    // The stop itself is the default action, taken here and not in the
    // handler, so that the terminal is back in the shell's hands first.
    struct sigaction stop {};
    struct sigaction ours {};
    sigemptyset(&stop.sa_mask);
    stop.sa_handler = SIG_DFL;
    sigaction(SIGTSTP, &stop, &ours);
    std::raise(SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
}

void raise_hang_up() { std::raise(SIGHUP); }

}  // namespace zor
