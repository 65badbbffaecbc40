// A window as curses keeps it: a WINDOW on a PANEL of its own, or a part
// of the standard screen for the backdrop.

#include <panel.h>

#include <stdexcept>

#include "screen/display.h"
#include "screen/terminal_curses.h"

namespace zor::screen {
namespace {

attr_t attrs(color_role role) { return static_cast<attr_t>(attributes_of(role)); }

// derwin shares the cells of stdscr, so a backdrop writes into the screen itself; newwin has cells
// of its own, which a panel can stack.
WINDOW* make_curses_window(const screen_box& box, window_layer layer) {
    WINDOW* win = layer == window_layer::backdrop
                      ? derwin(stdscr, box.height, box.width, box.row, box.col)
                      : newwin(box.height, box.width, box.row, box.col);
    if (win == nullptr) throw std::runtime_error("a window does not fit on the screen");
    return win;
}

class curses_surface : public window_surface {
public:
    curses_surface(const screen_box& box, window_layer layer)
        : layer_(layer), win_(make_curses_window(box, layer)) {
        if (layer == window_layer::backdrop) {
            syncok(win_, TRUE);  // changes reach the screen's own picture
            return;
        }
        panel_ = new_panel(win_);
        if (panel_ == nullptr) {
            // The destructor does not run when the constructor throws, so the window is freed
            // here.
            delwin(win_);
            throw std::runtime_error("cannot stack a window");
        }
    }
    // The panel goes before the window it refers to. touchwin marks all of stdscr as changed, so
    // the next refresh looks at the whole of it.
    ~curses_surface() override {
        if (panel_ != nullptr) del_panel(panel_);
        if (layer_ == window_layer::backdrop) touchwin(stdscr);
        delwin(win_);
    }
    curses_surface(const curses_surface&) = delete;
    curses_surface& operator=(const curses_surface&) = delete;

    // The role is not left as the curses background: curses adds a
    // background's reverse and bold to everything written, and text in
    // another role must not inherit them.
    void fill(color_role role) override {
        // wbkgdset alone changes no cell; werase then paints the window with that background. The
        // plain blank set afterwards affects only later writes.
        wbkgdset(win_, ' ' | attrs(role));
        werase(win_);
        wbkgdset(win_, ' ');
        wattrset(win_, attrs(role));
    }

    void draw_border(border_kind kind, color_role role) override {
        // The line characters carry no colour of their own and take the window's current
        // attributes, so these are set first.
        wattrset(win_, attrs(role));
        switch (kind) {
            case border_kind::none:
                return;
            case border_kind::single_line:
                wborder_set(win_, WACS_VLINE, WACS_VLINE, WACS_HLINE, WACS_HLINE, WACS_ULCORNER,
                            WACS_URCORNER, WACS_LLCORNER, WACS_LRCORNER);
                return;
            case border_kind::double_line:
                wborder_set(win_, WACS_D_VLINE, WACS_D_VLINE, WACS_D_HLINE, WACS_D_HLINE,
                            WACS_D_ULCORNER, WACS_D_URCORNER, WACS_D_LLCORNER, WACS_D_LRCORNER);
                return;
        }
    }

    void draw_text(int row, int col, std::string_view text, color_role role) override {
        wattrset(win_, attrs(role));
        screen::draw_text(win_, row, col, text.data(), text.size());
    }

    // The new window is made before the old one is touched, so a throw leaves the surface as it
    // was. replace_panel keeps the place in the stack and must come before delwin, or the panel
    // would point to a freed window. The new window starts blank; window::place fills it and draws
    // the frame again.
    void place(const screen_box& on_terminal) override {
        WINDOW* win = make_curses_window(on_terminal, layer_);
        if (panel_ != nullptr) replace_panel(panel_, win);
        if (layer_ == window_layer::backdrop) {
            touchwin(stdscr);
            syncok(win, TRUE);
        }
        delwin(win_);
        win_ = win;
    }

private:
    window_layer layer_;
    WINDOW* win_ = nullptr;
    // Null for a backdrop, which has no place in the panel stack.
    PANEL* panel_ = nullptr;
};

}  // namespace

void draw_text(WINDOW* win, int row, int col, const char* text, std::size_t length) {
    wmove(win, row, col);
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        waddch(win, byte >= 0x20 && byte < 0x7F ? byte : '?');
    }
}

std::unique_ptr<window_surface> make_curses_surface(const screen_box& on_terminal,
                                                    window_layer layer) {
    return std::make_unique<curses_surface>(on_terminal, layer);
}

}  // namespace zor::screen
