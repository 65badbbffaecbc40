#include "screen/terminal.h"

#include <panel.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/environment.h"
#include "platform/terminal_io.h"
#include "screen/colors.h"
#include "screen/terminal_curses.h"
#include "screen/terminal_input.h"
#include "screen/terminal_signals.h"

namespace zor::screen {
namespace {

#ifdef BUTTON5_PRESSED
constexpr mmask_t mouse_wheel_down = BUTTON5_PRESSED;
#else
constexpr mmask_t mouse_wheel_down = 0;
#endif

struct terminal_state {
    bool started = false;
    terminal_kind kind = terminal_kind::real;
    // Each kind of screen is made once and kept for the life of the
    // process: a later session takes it up again. (delscreen would leave
    // the panel library's hidden bottom panel behind, unreachable.)
    SCREEN* real_screen = nullptr;
    SCREEN* headless_screen = nullptr;
    int cursor_before = 1;
    bool cursor_wanted = false;  // shown when it also has a place
    int cursor_row = -1;
    int cursor_col = -1;
    // The size request, while the terminal is too small for the screen.
    WINDOW* notice = nullptr;
    terminal_size size;
    bool asking = false;  // the request asks whether to leave without saving
    // The program's screen, and the hooks that lay things out anew when
    // it changes, in the order they were made.
    screen_geometry screen;
    std::vector<const screen_change_hook*> hooks;
    // LINES and COLUMNS as the program found them (see pin_curses_size).
    std::optional<std::string> lines_before;
    std::optional<std::string> columns_before;
};
terminal_state state;

terminal_size query_terminal_size() {
    if (const std::optional<terminal_dimensions> size = ask_terminal_size())
        return {size->rows, size->columns};
    return {standard_screen_rows, screen_cols};  // size unknown: assume it fits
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
// Only a key pressed once the question shows answers it.
void draw_size_request() {
    if (state.asking) discard_typeahead();
    WINDOW* notice = state.notice;
    const terminal_size size = state.size;
    const bool asking = state.asking;
    werase(notice);
    const auto width = static_cast<std::size_t>(std::min(size.cols, screen_cols));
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

// Curses is told the size the program chose, through the variables it
// reads the size from, so that it never changes the size of its screen and
// windows on its own: it takes the size again after every endwin (Ctrl-Z),
// and a window it shrank for a terminal too small would stay cut when the
// terminal grows back. Curses never gets less than the smallest screen;
// the real size (query_terminal_size) decides between the screen and the
// size request.
terminal_size curses_size_for(terminal_size real) {
    return {std::max(real.rows, least_screen_rows), std::max(real.cols, screen_cols)};
}

void pin_curses_size(terminal_size curses) {
    set_environment_variable("LINES", std::to_string(curses.rows));
    set_environment_variable("COLUMNS", std::to_string(curses.cols));
}

void remember_curses_size_variables() {
    const char* lines = std::getenv("LINES");
    const char* columns = std::getenv("COLUMNS");
    if (lines != nullptr) state.lines_before = lines;
    if (columns != nullptr) state.columns_before = columns;
}

// Gives curses and the program's screen the size for a terminal of the
// given size; when the screen changed, the backdrop is blanked and every
// hook lays its part out anew.
void fit_to_terminal_size(terminal_size real) {
    const terminal_size curses = curses_size_for(real);
    if (state.kind == terminal_kind::real) pin_curses_size(curses);
    if (LINES != curses.rows || COLS != curses.cols) resizeterm(curses.rows, curses.cols);
    const screen_geometry screen = fit_screen(real);
    if (screen == state.screen) return;
    state.screen = screen;
    werase(stdscr);
    for (const screen_change_hook* hook : std::vector(state.hooks)) hook->lay_out_again();
}

void unpin_curses_size() {
    auto restore = [](const char* name, std::optional<std::string>& before) {
        if (before) {
            set_environment_variable(name, *before);
        } else {
            remove_environment_variable(name);
        }
        before.reset();
    };
    restore("LINES", state.lines_before);
    restore("COLUMNS", state.columns_before);
}

bool can_address_cursor() {
    const char* move = tigetstr("cup");
    return move != nullptr && move != reinterpret_cast<char*>(-1);
}

void start_real() {
    // Keys are waited for with poll: input that is not a terminal would
    // look readable for ever at its end.
    if (!input_and_output_are_terminal())
        throw std::runtime_error("the editor needs a terminal for its input and output");
    std::setlocale(LC_ALL, "");
    install_signal_handlers();
    remember_curses_size_variables();
    pin_curses_size(curses_size_for(query_terminal_size()));
    if (state.real_screen != nullptr) {
        set_term(state.real_screen);
        return;
    }
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    // A terminal that cannot move its cursor (TERM=dumb) would show the
    // screens as one stream of lines: it is refused as an unknown one is.
    if (screen != nullptr && !can_address_cursor()) {
        endwin();
        delscreen(screen);
        screen = nullptr;
    }
    if (screen == nullptr) {
        remove_signal_handlers();
        unpin_curses_size();
        const char* term = std::getenv("TERM");
        throw unusable_terminal(term != nullptr ? std::optional<std::string>(term) : std::nullopt);
    }
    state.real_screen = screen;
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

// Puts the size request up, or keeps it up, while the terminal is too
// small (true); takes it down once it has grown. The keys typed at the
// request go with it.
bool follow_terminal_size() {
    const terminal_size size = query_terminal_size();
    if (!is_usable(size)) {
        if (state.notice != nullptr) delwin(state.notice);
        state.notice = newwin(0, 0, 0, 0);
        state.size = size;
        draw_size_request();
        return true;
    }
    if (state.notice != nullptr) {
        delwin(state.notice);
        state.notice = nullptr;
        state.asking = false;
        discard_typeahead();
    }
    return false;
}

}  // namespace

std::string size_request_text(terminal_size size) {
    return "zoredit needs a terminal at least " + std::to_string(screen_cols) + "x" +
           std::to_string(least_screen_rows) + "; this one is " + std::to_string(size.cols) + "x" +
           std::to_string(size.rows) + ". Please enlarge it.";
}

void draw_text(WINDOW* win, int row, int col, const char* text, std::size_t length) {
    wmove(win, row, col);
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        waddch(win, byte >= 0x20 && byte < 0x7F ? byte : '?');
    }
}

terminal_session::terminal_session(terminal_kind kind, terminal_size headless_size) {
    if (state.started) throw std::logic_error("the terminal is already started");
    state.kind = kind;
    if (kind == terminal_kind::real)
        start_real();
    else
        start_headless();
    state.started = true;
    set_curses_active(true);

    cbreak();
    noecho();
    nonl();
    // An update always runs to its end: cut short by keys waiting, it
    // could leave part of the screen old when those keys draw nothing.
    typeahead(-1);
    state.screen = screen_geometry{};
    fit_to_terminal_size(kind == terminal_kind::real ? query_terminal_size() : headless_size);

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
    state.cursor_wanted = false;

    // Panels compose the screen itself only once a first panel has been
    // made; make one so that drawing with no window up shows as well.
    if (WINDOW* first = newwin(1, 1, 0, 0); first != nullptr) {
        del_panel(new_panel(first));
        delwin(first);
    }

    // Keys are read as the terminal's bytes and decoded by the program
    // itself (key_decoder.h), not by curses.
    add_described_keys();

    // The mouse: clicks and the wheel, reported at once (no click timing),
    // unless NO_MOUSE is set.
    bool mouse_on = false;
    if (kind == terminal_kind::real && std::getenv("NO_MOUSE") == nullptr) {
        mouseinterval(0);
        mouse_on = mousemask(BUTTON1_PRESSED | BUTTON4_PRESSED | mouse_wheel_down, nullptr) != 0;
    }
    take_mouse_reports(mouse_on);
    if (kind == terminal_kind::real) follow_terminal_size();
}

terminal_session::~terminal_session() { stop(); }

void terminal_session::stop() {
    if (state.notice != nullptr) delwin(state.notice);
    state.notice = nullptr;
    state.asking = false;
    curs_set(state.cursor_before);
    give_terminal_back();
    if (state.kind == terminal_kind::real) {
        remove_signal_handlers();
        unpin_curses_size();
    }
    terminal_decoder().clear();
    state.started = false;
}

std::string curses_library_version() { return curses_version(); }

bool terminal_started() { return state.started; }

void update_screen() {
    if (!state.started) return;
    update_panels();
    if (state.cursor_row >= 0) setsyx(state.cursor_row, state.cursor_col + state.screen.origin_col);
    curs_set(state.cursor_wanted && state.cursor_row >= 0 ? 1 : 0);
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
    state.cursor_wanted = visible;
    if (state.started) curs_set(visible ? 1 : 0);
}

void place_cursor(int row, int col) {
    state.cursor_row = row;
    state.cursor_col = col;
}

void sound_bell() {
    if (state.started) beep();
}

bool terminal_too_small() { return state.notice != nullptr; }

void show_size_request(bool asking) {
    if (state.notice == nullptr) return;
    state.asking = asking;
    draw_size_request();
}

void redraw_for_terminal_size() {
    if (!state.started || state.kind != terminal_kind::real) return;
    fit_to_terminal_size(query_terminal_size());
    if (!follow_terminal_size()) repaint_screen();
}

screen_geometry current_screen() { return state.started ? state.screen : screen_geometry{}; }

screen_change_hook::screen_change_hook(std::function<void()> lay_out_again)
    : lay_out_again_(std::move(lay_out_again)) {
    state.hooks.push_back(this);
}

screen_change_hook::~screen_change_hook() { std::erase(state.hooks, this); }

void discard_typeahead() {
    if (!state.started || state.kind != terminal_kind::real) return;
    discard_terminal_input();
    terminal_decoder().clear();
}

}  // namespace zor::screen
