#include "screen/terminal.h"

#include <fcntl.h>
#include <panel.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "screen/colors.h"
#include "screen/terminal_curses.h"

namespace zor::screen {
namespace {

// Signals after which the process ends: the terminal is given back first,
// then the signal takes its default course (exit status, core dump).
// SIGINT is not one: Ctrl-C reaches the program as a key.
constexpr std::array<int, 8> ending_signals{SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                            SIGABRT, SIGBUS, SIGFPE,  SIGILL};

#ifdef BUTTON5_PRESSED
constexpr mmask_t mouse_wheel_down = BUTTON5_PRESSED;
#else
constexpr mmask_t mouse_wheel_down = 0;
#endif

// What the signal handlers write into the wake pipe.
constexpr char wake_resized = 'w';
constexpr char wake_interrupted = 'c';

// Read by the signal handlers, so plain flags and descriptors.
volatile std::sig_atomic_t curses_active = 0;
int wake_pipe[2] = {-1, -1};

struct terminal_state {
    bool started = false;
    terminal_kind kind = terminal_kind::real;
    // Each kind of screen is made once and kept for the life of the
    // process: a later session takes it up again. (delscreen would leave
    // the panel library's hidden bottom panel behind, unreachable.)
    SCREEN* real_screen = nullptr;
    SCREEN* headless_screen = nullptr;
    WINDOW* keys = nullptr;
    int cursor_before = 1;
    int ctrl_home = 0;
    int ctrl_end = 0;
    int cursor_row = -1;
    int cursor_col = -1;
    std::array<struct sigaction, ending_signals.size()> old_ending{};
    struct sigaction old_winch {};
    struct sigaction old_interrupt {};
    std::function<bool()> unsaved_changes;
};
terminal_state state;

void give_terminal_back() {
    if (curses_active == 0) return;
    curses_active = 0;
    endwin();
}

extern "C" void on_ending_signal(int signal_number) {
    give_terminal_back();
    // SA_RESETHAND has put the default action back and SA_NODEFER lets
    // the signal through at once.
    std::raise(signal_number);
}

void wake_with(char byte) {
    const int saved = errno;
    if (wake_pipe[1] >= 0) {
        [[maybe_unused]] const auto written = write(wake_pipe[1], &byte, 1);
    }
    errno = saved;
}

extern "C" void on_window_change(int) { wake_with(wake_resized); }

extern "C" void on_interrupt(int) { wake_with(wake_interrupted); }

extern "C" void give_terminal_back_at_exit() { give_terminal_back(); }

// Input has ended for good (the terminal went away): end as a hang-up
// does, even where hang-ups are ignored.
[[noreturn]] void end_for_lost_terminal() {
    std::raise(SIGHUP);
    give_terminal_back();
    std::_Exit(1);
}

// Installed before curses starts, so curses keeps its hands off these
// signals: it only claims those still at their default.
void install_signal_handlers() {
    if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("cannot create a pipe");
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    action.sa_handler = on_ending_signal;
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (std::size_t i = 0; i < ending_signals.size(); ++i) {
        sigaction(ending_signals[i], &action, &state.old_ending[i]);
        // A signal the caller chose to ignore (nohup) stays ignored.
        if (state.old_ending[i].sa_handler == SIG_IGN)
            sigaction(ending_signals[i], &state.old_ending[i], nullptr);
    }

    struct sigaction winch {};
    sigemptyset(&winch.sa_mask);
    winch.sa_handler = on_window_change;
    winch.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &winch, &state.old_winch);

    struct sigaction interrupt {};
    sigemptyset(&interrupt.sa_mask);
    interrupt.sa_handler = on_interrupt;
    interrupt.sa_flags = SA_RESTART;
    sigaction(SIGINT, &interrupt, &state.old_interrupt);
    if (state.old_interrupt.sa_handler == SIG_IGN) sigaction(SIGINT, &state.old_interrupt, nullptr);

    static bool exit_hook_registered = false;
    if (!exit_hook_registered) {
        std::atexit(give_terminal_back_at_exit);
        exit_hook_registered = true;
    }
}

void remove_signal_handlers() {
    for (std::size_t i = 0; i < ending_signals.size(); ++i)
        sigaction(ending_signals[i], &state.old_ending[i], nullptr);
    sigaction(SIGWINCH, &state.old_winch, nullptr);
    sigaction(SIGINT, &state.old_interrupt, nullptr);
    for (int& fd : wake_pipe) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

struct wake_reasons {
    bool resized = false;
    bool interrupted = false;
};

wake_reasons drain_wake_pipe() {
    wake_reasons reasons;
    char buffer[64];
    for (ssize_t n = 0; (n = read(wake_pipe[0], buffer, sizeof buffer)) > 0;) {
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == wake_resized) reasons.resized = true;
            if (buffer[i] == wake_interrupted) reasons.interrupted = true;
        }
    }
    return reasons;
}

void discard_typed_keys() {
    wint_t ignored = 0;
    while (wget_wch(state.keys, &ignored) != ERR) {
    }
}

// What the user did while the size request was up.
enum class small_screen_input : std::uint8_t { resized, leave, escape, yes, no, nothing };

// The keys typed on the size request: q, ESC and Ctrl-C ask to leave, y
// and n answer the question; the rest is thrown away.
small_screen_input read_small_screen_keys() {
    small_screen_input input = small_screen_input::nothing;
    wint_t key = 0;
    for (int status = 0; (status = wget_wch(state.keys, &key)) != ERR;) {
        if (status == KEY_CODE_YES) continue;
        switch (key) {
            case 'q':
            case 'Q':
            case 3:  // Ctrl-C, where the terminal sends it as a key
                input = small_screen_input::leave;
                break;
            case 27:
                input = small_screen_input::escape;
                break;
            case 'y':
            case 'Y':
                input = small_screen_input::yes;
                break;
            case 'n':
            case 'N':
                input = small_screen_input::no;
                break;
            default:
                break;
        }
    }
    return input;
}

terminal_size query_terminal_size() {
    winsize ws{};
    for (int fd : {STDOUT_FILENO, STDIN_FILENO, STDERR_FILENO}) {
        if (ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
            return {ws.ws_row, ws.ws_col};
    }
    return {screen_rows, screen_cols};  // size unknown: assume it fits
}

// Breaks text into lines of at most width characters, at spaces where it can.
std::vector<std::string> wrap_words(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    while (text.size() > width) {
        std::size_t cut = text.rfind(' ', width);
        if (cut == std::string_view::npos || cut == 0) cut = width;
        lines.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    if (!text.empty()) lines.emplace_back(text);
    return lines;
}

constexpr std::string_view size_request_leave_text = "Press q or ESC to leave zoredit.";
constexpr std::string_view size_request_unsaved_text =
    "Changes are not saved. Leave without saving them (y/n)?";

// Drawn with the terminal's default colours only inside the part of the
// terminal that exists, after a full clear: curses writes nothing else.
void show_size_request(WINDOW* notice, terminal_size size, bool asking) {
    werase(notice);
    const auto width = static_cast<std::size_t>(size.cols < screen_cols ? size.cols : screen_cols);
    auto lines = wrap_words(size_request_text(size), width);
    for (std::string& line :
         wrap_words(asking ? size_request_unsaved_text : size_request_leave_text, width))
        lines.push_back(std::move(line));
    for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < size.rows; ++i)
        draw_text(notice, static_cast<int>(i), 0, lines[i].data(), lines[i].size());
    clearok(curscr, TRUE);
    wnoutrefresh(notice);
    doupdate();
}

// Waits until the terminal changes size or the user answers; gives up
// quietly (as after a resize) when input ends.
small_screen_input wait_on_small_screen() {
    std::array<pollfd, 2> fds{{{STDIN_FILENO, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}}};
    for (;;) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return small_screen_input::resized;
        }
        if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) end_for_lost_terminal();
        if ((fds[1].revents & POLLIN) != 0) {
            const wake_reasons reasons = drain_wake_pipe();
            if (reasons.interrupted) return small_screen_input::leave;
            if (reasons.resized) return small_screen_input::resized;
        }
        if ((fds[0].revents & POLLIN) != 0) {
            const small_screen_input input = read_small_screen_keys();
            if (input != small_screen_input::nothing) return input;
        }
    }
}

void start_real() {
    // Keys are waited for with poll: input that is not a terminal would
    // look readable for ever at its end.
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)
        throw std::runtime_error("the editor needs a terminal for its input and output");
    std::setlocale(LC_ALL, "");
    install_signal_handlers();
    if (state.real_screen != nullptr) {
        set_term(state.real_screen);
        return;
    }
    state.real_screen = newterm(nullptr, stdout, stdin);
    if (state.real_screen == nullptr) {
        remove_signal_handlers();
        const char* term = std::getenv("TERM");
        throw std::runtime_error(std::string("zoredit cannot use this terminal (TERM=") +
                                 (term != nullptr ? term : "") + ")");
    }
}

void start_headless() {
    std::setlocale(LC_ALL, "");
    if (state.headless_screen != nullptr) {
        set_term(state.headless_screen);
        return;
    }
    std::FILE* out = std::fopen("/dev/null", "w");
    std::FILE* in = std::fopen("/dev/null", "r");
    if (out != nullptr && in != nullptr) state.headless_screen = newterm("xterm-256color", out, in);
    if (state.headless_screen == nullptr) {
        if (out != nullptr) std::fclose(out);
        if (in != nullptr) std::fclose(in);
        throw std::runtime_error("cannot start a headless screen");
    }
}

// The code of a key the terminal description may name (kHOM5); when it
// does not, the usual sequence is bound to a code of our own.
int bind_key(const char* capability, const char* sequence, int own_code) {
    char* defined = tigetstr(capability);
    if (defined != nullptr && defined != reinterpret_cast<char*>(-1)) {
        const int code = key_defined(defined);
        if (code > 0) return code;
    }
    const int code = key_defined(sequence);
    if (code > 0) return code;
    return define_key(sequence, own_code) == OK ? own_code : 0;
}

}  // namespace

bool is_usable(terminal_size size) { return size.rows >= screen_rows && size.cols >= screen_cols; }

std::string size_request_text(terminal_size size) {
    return "zoredit needs a terminal at least " + std::to_string(screen_cols) + "x" +
           std::to_string(screen_rows) + "; this one is " + std::to_string(size.cols) + "x" +
           std::to_string(size.rows) + ". Please enlarge it.";
}

void draw_text(WINDOW* win, int row, int col, const char* text, std::size_t length) {
    wmove(win, row, col);
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        waddch(win, byte >= 0x20 && byte < 0x7F ? byte : '?');
    }
}

terminal_session::terminal_session(terminal_kind kind) {
    if (state.started) throw std::logic_error("the terminal is already started");
    state.kind = kind;
    if (kind == terminal_kind::real)
        start_real();
    else
        start_headless();
    state.started = true;
    curses_active = 1;

    cbreak();
    noecho();
    nonl();
    set_escdelay(25);  // ESC on its own acts at once
    // The program's screen is 80x25 whatever the terminal's size; a larger
    // terminal keeps the rest blank, a smaller one is asked to grow.
    resizeterm(screen_rows, screen_cols);

    const bool colour = has_colors() && !colour_refused_by_environment();
    bool pairs_enough = false;
    if (colour) {
        start_color();
        pairs_enough = COLOR_PAIRS > color_role_count;
    }
    init_color_roles(colour && pairs_enough);
    wbkgdset(stdscr, ' ' | static_cast<chtype>(attributes_of(color_role::screen)));
    werase(stdscr);
    clearok(curscr, TRUE);  // a screen taken up again starts from a clean terminal

    state.cursor_before = curs_set(0);
    if (state.cursor_before == ERR) state.cursor_before = 1;
    state.cursor_row = state.cursor_col = -1;

    // Panels compose the screen itself only once a first panel has been
    // made; make one so that drawing with no window up shows as well.
    if (WINDOW* first = newwin(1, 1, 0, 0); first != nullptr) {
        del_panel(new_panel(first));
        delwin(first);
    }

    state.keys = newwin(1, 1, 0, 0);
    keypad(state.keys, TRUE);
    state.ctrl_home = bind_key("kHOM5", "\033[1;5H", KEY_MAX + 1);
    state.ctrl_end = bind_key("kEND5", "\033[1;5F", KEY_MAX + 2);
    nodelay(state.keys, TRUE);
    untouchwin(state.keys);

    // The mouse: clicks and the wheel, reported at once (no click timing),
    // unless NO_MOUSE is set.
    if (kind == terminal_kind::real && std::getenv("NO_MOUSE") == nullptr) {
        mouseinterval(0);
        mousemask(BUTTON1_PRESSED | BUTTON4_PRESSED | mouse_wheel_down, nullptr);
    }
    if (kind == terminal_kind::real) {
        try {
            fit_to_terminal();
        } catch (...) {
            stop();
            throw;
        }
    }
}

terminal_session::~terminal_session() { stop(); }

void terminal_session::stop() {
    if (state.keys != nullptr) delwin(state.keys);
    state.keys = nullptr;
    if (curses_active != 0) {
        curs_set(state.cursor_before);
        give_terminal_back();
    }
    if (state.kind == terminal_kind::real) remove_signal_handlers();
    state.started = false;
}

std::string curses_library_version() { return curses_version(); }

bool terminal_started() { return state.started; }

void set_unsaved_changes_check(std::function<bool()> check) {
    state.unsaved_changes = std::move(check);
}

bool has_unsaved_changes() { return state.unsaved_changes && state.unsaved_changes(); }

WINDOW* key_window() { return state.keys; }

int ctrl_home_key() { return state.ctrl_home; }
int ctrl_end_key() { return state.ctrl_end; }

void update_screen() {
    if (!state.started) return;
    update_panels();
    if (state.cursor_row >= 0) setsyx(state.cursor_row, state.cursor_col);
    doupdate();
}

void repaint_screen() {
    if (!state.started) return;
    touchwin(stdscr);
    for (PANEL* panel = panel_above(nullptr); panel != nullptr; panel = panel_above(panel))
        touchwin(panel_window(panel));
    clearok(curscr, TRUE);
    update_screen();
}

void clear_screen() {
    if (state.started) werase(stdscr);
}

void set_cursor_visible(bool visible) {
    if (state.started) curs_set(visible ? 1 : 0);
}

void place_cursor(int row, int col) {
    state.cursor_row = row;
    state.cursor_col = col;
}

void sound_bell() {
    if (state.started) beep();
}

bool fit_to_terminal() {
    if (!state.started || state.kind != terminal_kind::real) return false;
    terminal_size size = query_terminal_size();
    if (is_usable(size)) return false;
    WINDOW* notice = newwin(screen_rows, screen_cols, 0, 0);
    bool asking = false;
    while (!is_usable(size)) {
        show_size_request(notice, size, asking);
        const small_screen_input input = wait_on_small_screen();
        bool leave = false;
        switch (input) {
            case small_screen_input::resized:
                size = query_terminal_size();
                break;
            case small_screen_input::leave:
                // Asked already: a second q or Ctrl-C means it.
                leave = asking || !has_unsaved_changes();
                asking = true;
                break;
            case small_screen_input::escape:
                // ESC leaves as q does, but takes back the question.
                leave = !asking && !has_unsaved_changes();
                asking = !asking;
                break;
            case small_screen_input::yes:
                leave = asking;
                break;
            case small_screen_input::no:
            case small_screen_input::nothing:
                asking = false;
                break;
        }
        if (leave) {
            delwin(notice);
            throw leave_program{};
        }
    }
    delwin(notice);
    discard_typed_keys();
    repaint_screen();
    return true;
}

input_wake wait_for_input() {
    std::array<pollfd, 2> fds{{{STDIN_FILENO, POLLIN, 0}, {wake_pipe[0], POLLIN, 0}}};
    for (;;) {
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            return input_wake::key;
        }
        if ((fds[1].revents & POLLIN) != 0) {
            const wake_reasons reasons = drain_wake_pipe();
            if (reasons.resized && !fit_to_terminal()) repaint_screen();
            if (reasons.interrupted) return input_wake::interrupted;
            if (reasons.resized) return input_wake::resized;
        }
        // A hung-up terminal also reports input, which never comes.
        if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) end_for_lost_terminal();
        if ((fds[0].revents & POLLIN) != 0) return input_wake::key;
    }
}

}  // namespace zor::screen
