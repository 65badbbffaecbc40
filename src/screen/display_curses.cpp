// The display as curses draws it: windows on panels over the standard
// screen, and the terminal brought up to date through terminfo.

#include <panel.h>

#include <algorithm>
#include <array>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/environment.h"
#include "platform/terminal_io.h"
#include "screen/display.h"
#include "screen/terminal_curses.h"
#include "screen/terminal_input.h"
#include "screen/terminal_signals.h"

namespace zor::screen {

std::unique_ptr<window_surface> make_curses_surface(const screen_box& on_terminal,
                                                    window_layer layer);

namespace {

#ifdef BUTTON5_PRESSED
constexpr mmask_t mouse_wheel_down = BUTTON5_PRESSED;
#else
constexpr mmask_t mouse_wheel_down = 0;
#endif

// Each kind of screen is made once and kept for the life of the process:
// a later session takes it up again. (delscreen would leave the panel
// library's hidden bottom panel behind, unreachable.)
SCREEN* real_screen = nullptr;
SCREEN* headless_screen = nullptr;

// Curses is told the size the program chose, through the variables it
// reads the size from, so that it never changes the size of its screen and
// windows on its own: it takes the size again after every endwin (Ctrl-Z),
// and a window it shrank for a terminal too small would stay cut when the
// terminal grows back.
void pin_curses_size(terminal_size curses) {
    set_environment_variable("LINES", std::to_string(curses.rows));
    set_environment_variable("COLUMNS", std::to_string(curses.cols));
}

bool can_address_cursor() {
    const char* move = tigetstr("cup");
    return move != nullptr && move != reinterpret_cast<char*>(-1);
}

class curses_display : public display {
public:
    curses_display(terminal_kind kind, terminal_size size) : kind_(kind) {
        if (kind == terminal_kind::real)
            start_real(size);
        else
            start_headless();
        set_terminal_taken(true);

        cbreak();
        noecho();
        nonl();
        // An update always runs to its end: cut short by keys waiting, it
        // could leave part of the screen old when those keys draw nothing.
        typeahead(-1);
        resize(size);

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

        cursor_before_ = curs_set(0);
        if (cursor_before_ == ERR) cursor_before_ = 1;

        // Panels compose the screen itself only once a first panel has been
        // made; make one so that drawing with no window up shows as well.
        if (WINDOW* first = newwin(1, 1, 0, 0); first != nullptr) {
            del_panel(new_panel(first));
            delwin(first);
        }

        // Keys are read as the terminal's bytes and decoded by the program
        // itself (key_decoder.h), not by curses.
        add_described_keys();

        // The mouse: clicks and the wheel, reported at once (no click
        // timing), unless NO_MOUSE is set.
        bool mouse_on = false;
        if (kind == terminal_kind::real && std::getenv("NO_MOUSE") == nullptr) {
            mouseinterval(0);
            mouse_on =
                mousemask(BUTTON1_PRESSED | BUTTON4_PRESSED | mouse_wheel_down, nullptr) != 0;
        }
        take_mouse_reports(mouse_on);
    }

    void resize(terminal_size size) override {
        if (kind_ == terminal_kind::real) pin_curses_size(size);
        if (LINES != size.rows || COLS != size.cols) resizeterm(size.rows, size.cols);
    }

    std::unique_ptr<window_surface> make_surface(const screen_box& on_terminal,
                                                 window_layer layer) override {
        return make_curses_surface(on_terminal, layer);
    }

    void clear_backdrop() override { werase(stdscr); }

    void update(std::optional<cursor_spot> place, bool cursor_shown) override {
        update_panels();
        if (place) setsyx(place->row, place->col);
        curs_set(cursor_shown ? 1 : 0);
        doupdate();
    }

    void forget_terminal() override {
        touchwin(stdscr);
        for (PANEL* panel = panel_above(nullptr); panel != nullptr; panel = panel_above(panel))
            touchwin(panel_window(panel));
        clearok(curscr, TRUE);
    }

    void set_cursor_visible(bool visible) override { curs_set(visible ? 1 : 0); }

    void sound_bell() override { beep(); }

    // Drawn with the terminal's default colours only inside the part of
    // the terminal that exists, after a full clear: curses writes nothing
    // else.
    void show_notice(const std::vector<std::string>& lines) override {
        if (notice_ != nullptr) delwin(notice_);
        notice_ = newwin(0, 0, 0, 0);
        for (std::size_t i = 0; i < lines.size(); ++i)
            draw_text(notice_, static_cast<int>(i), 0, lines[i].data(), lines[i].size());
        clearok(curscr, TRUE);
        wnoutrefresh(notice_);
        doupdate();
    }

    void hide_notice() override {
        if (notice_ != nullptr) delwin(notice_);
        notice_ = nullptr;
    }

    void compose() override { update_panels(); }

    shown_cell cell_at(int row, int col) override {
        const curses_cell cell = read_cell(row, col);
        const auto end = std::find(cell.chars.begin(), cell.chars.end(), L'\0');
        shown_cell shown;
        shown.text = cell.chars.begin() == end ? std::u32string(1, U' ')
                                               : std::u32string(cell.chars.begin(), end);
        if (cell.pair != 0) {
            int text = -1;
            int fill = -1;
            extended_pair_content(cell.pair, &text, &fill);
            shown.look.text = text;
            shown.look.fill = fill;
        }
        shown.look.bold = (cell.attrs & A_BOLD) != 0;
        shown.look.reverse = (cell.attrs & A_REVERSE) != 0;
        shown.look.underline = (cell.attrs & A_UNDERLINE) != 0;
        return shown;
    }

    bool cell_has_role(int row, int col, color_role role) override {
        const curses_cell cell = read_cell(row, col);
        const auto wanted = static_cast<attr_t>(attributes_of(role));
        return PAIR_NUMBER(static_cast<int>(wanted)) == cell.pair &&
               (cell.attrs & (A_REVERSE | A_BOLD)) == (wanted & (A_REVERSE | A_BOLD));
    }

    void stop() override {
        hide_notice();
        curs_set(cursor_before_);
        give_terminal_back();
        if (kind_ == terminal_kind::real) {
            remove_signal_handlers();
            unpin_curses_size();
        }
        terminal_decoder().clear();
    }

private:
    void start_real(terminal_size size) {
        // Keys are waited for with poll: input that is not a terminal would
        // look readable for ever at its end.
        if (!input_and_output_are_terminal())
            throw std::runtime_error("the editor needs a terminal for its input and output");
        std::setlocale(LC_ALL, "");
        install_signal_handlers();
        remember_curses_size_variables();
        pin_curses_size(size);
        if (real_screen != nullptr) {
            set_term(real_screen);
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
            throw unusable_terminal(term != nullptr ? std::optional<std::string>(term)
                                                    : std::nullopt);
        }
        real_screen = screen;
    }

    static void start_headless() {
        std::setlocale(LC_ALL, "");
        if (headless_screen != nullptr) {
            set_term(headless_screen);
            return;
        }
        std::FILE* out = std::fopen("/dev/null", "w");
        std::FILE* in = std::fopen("/dev/null", "r");
        if (out != nullptr && in != nullptr) headless_screen = newterm("xterm-256color", out, in);
        if (headless_screen == nullptr) {
            if (out != nullptr) std::fclose(out);
            if (in != nullptr) std::fclose(in);
            throw std::runtime_error("cannot start a headless screen");
        }
    }

    void remember_curses_size_variables() {
        const char* lines = std::getenv("LINES");
        const char* columns = std::getenv("COLUMNS");
        if (lines != nullptr) lines_before_ = lines;
        if (columns != nullptr) columns_before_ = columns;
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
        restore("LINES", lines_before_);
        restore("COLUMNS", columns_before_);
    }

    struct curses_cell {
        std::array<wchar_t, CCHARW_MAX + 1> chars{};
        attr_t attrs = 0;
        short pair = 0;
    };

    // A cell of the composed screen, at a terminal row and column.
    static curses_cell read_cell(int row, int col) {
        cchar_t cell{};
        mvwin_wch(newscr, row, col, &cell);
        curses_cell out;
        getcchar(&cell, out.chars.data(), &out.attrs, &out.pair, nullptr);
        return out;
    }

    terminal_kind kind_;
    int cursor_before_ = 1;
    // The size request, while the terminal is too small for the screen.
    WINDOW* notice_ = nullptr;
    // LINES and COLUMNS as the program found them (see pin_curses_size).
    std::optional<std::string> lines_before_;
    std::optional<std::string> columns_before_;
};

}  // namespace

std::unique_ptr<display> start_curses_display(terminal_kind kind, terminal_size size) {
    return std::make_unique<curses_display>(kind, size);
}

std::string curses_library_version() { return curses_version(); }

}  // namespace zor::screen
