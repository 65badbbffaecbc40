#include "screen/window.h"

#include <panel.h>

#include <stdexcept>
#include <utility>

#include "screen/terminal.h"
#include "screen/terminal_curses.h"

namespace zor::screen {
namespace {

attr_t attrs(color_role role) { return static_cast<attr_t>(attributes_of(role)); }

int border_width(const window_frame& frame) { return frame.border == border_kind::none ? 0 : 1; }

// Fills the window with blanks in the role's colours. The role is not left
// as the curses background: curses adds a background's reverse and bold to
// everything written, and text in another role must not inherit them.
void fill(WINDOW* win, color_role role) {
    wbkgdset(win, ' ' | attrs(role));
    werase(win);
    wbkgdset(win, ' ');
    wattrset(win, attrs(role));
}

// The curses window for a frame, at its place on the terminal.
WINDOW* make_curses_window(const window_frame& frame) {
    const int col = frame.col + current_screen().origin_col;
    WINDOW* win = frame.layer == window_layer::backdrop
                      ? derwin(stdscr, frame.height, frame.width, frame.row, col)
                      : newwin(frame.height, frame.width, frame.row, col);
    if (win == nullptr) throw std::runtime_error("a window does not fit on the screen");
    return win;
}

}  // namespace

int centred_column(int width, int length) { return length >= width ? 0 : (width - length) / 2; }

window::window(const window_frame& frame) : frame_(frame) {
    win_ = make_curses_window(frame);
    if (frame.layer == window_layer::backdrop) {
        syncok(win_, TRUE);  // changes reach the screen's own picture
    } else {
        panel_ = new_panel(win_);
        if (panel_ == nullptr) {
            delwin(win_);
            throw std::runtime_error("cannot stack a window");
        }
    }
    fill(win_, frame.role);
    draw_frame();
}

window::~window() { release(); }

window::window(window&& other) noexcept
    : frame_(other.frame_),
      title_(std::move(other.title_)),
      title_role_(other.title_role_),
      footer_(std::move(other.footer_)),
      footer_role_(other.footer_role_),
      win_(std::exchange(other.win_, nullptr)),
      panel_(std::exchange(other.panel_, nullptr)) {}

window& window::operator=(window&& other) noexcept {
    if (this != &other) {
        release();
        frame_ = other.frame_;
        title_ = std::move(other.title_);
        title_role_ = other.title_role_;
        footer_ = std::move(other.footer_);
        footer_role_ = other.footer_role_;
        win_ = std::exchange(other.win_, nullptr);
        panel_ = std::exchange(other.panel_, nullptr);
    }
    return *this;
}

void window::place(const screen_box& box) {
    window_frame frame = frame_;
    static_cast<screen_box&>(frame) = box;
    WINDOW* win = make_curses_window(frame);
    if (panel_ != nullptr) replace_panel(panel_, win);
    if (frame_.layer == window_layer::backdrop) {
        touchwin(stdscr);
        syncok(win, TRUE);
    }
    delwin(win_);
    win_ = win;
    frame_ = frame;
    clear();
}

void window::release() {
    if (panel_ != nullptr) del_panel(panel_);
    if (win_ != nullptr) {
        if (frame_.layer == window_layer::backdrop) touchwin(stdscr);
        delwin(win_);
    }
    panel_ = nullptr;
    win_ = nullptr;
}

int window::inner_height() const { return frame_.height - 2 * border_width(frame_); }
int window::inner_width() const { return frame_.width - 2 * border_width(frame_); }
int window::inner_top() const { return frame_.row + border_width(frame_); }
int window::inner_left() const { return frame_.col + border_width(frame_); }

void window::put_text(int row, int col, std::string_view text) {
    put_text(row, col, text, frame_.role);
}

void window::put_text(int row, int col, std::string_view text, color_role role) {
    if (row < 0 || row >= inner_height() || col < 0 || col >= inner_width()) return;
    const auto room = static_cast<std::size_t>(inner_width() - col);
    if (text.size() > room) text = text.substr(0, room);
    const int offset = border_width(frame_);
    wattrset(win_, attrs(role));
    draw_text(win_, row + offset, col + offset, text.data(), text.size());
    wattrset(win_, attrs(frame_.role));
}

void window::put_centred(int row, std::string_view text) { put_centred(row, text, frame_.role); }

void window::put_centred(int row, std::string_view text, color_role role) {
    put_text(row, centred_column(inner_width(), static_cast<int>(text.size())), text, role);
}

void window::set_title(std::string_view title, color_role role) {
    title_ = title;
    title_role_ = role;
    draw_frame();
}

void window::set_footer(std::string_view footer, color_role role) {
    footer_ = footer;
    footer_role_ = role;
    draw_frame();
}

void window::clear() {
    fill(win_, frame_.role);
    draw_frame();
}

void window::draw_frame() {
    switch (frame_.border) {
        case border_kind::none:
            return;
        case border_kind::single_line:
            wborder_set(win_, WACS_VLINE, WACS_VLINE, WACS_HLINE, WACS_HLINE, WACS_ULCORNER,
                        WACS_URCORNER, WACS_LLCORNER, WACS_LRCORNER);
            break;
        case border_kind::double_line:
            wborder_set(win_, WACS_D_VLINE, WACS_D_VLINE, WACS_D_HLINE, WACS_D_HLINE,
                        WACS_D_ULCORNER, WACS_D_URCORNER, WACS_D_LLCORNER, WACS_D_LRCORNER);
            break;
    }
    if (!footer_.empty() && footer_.size() + 2 <= static_cast<std::size_t>(frame_.width)) {
        wattrset(win_, attrs(footer_role_));
        draw_text(win_, frame_.height - 1, frame_.width - 1 - static_cast<int>(footer_.size()),
                  footer_.data(), footer_.size());
        wattrset(win_, attrs(frame_.role));
    }
    if (title_.empty()) return;
    std::string_view shown = title_;
    if (shown.size() > static_cast<std::size_t>(frame_.width))
        shown = shown.substr(0, static_cast<std::size_t>(frame_.width));
    wattrset(win_, attrs(title_role_));
    draw_text(win_, 0, centred_column(frame_.width, static_cast<int>(shown.size())), shown.data(),
              shown.size());
    wattrset(win_, attrs(frame_.role));
}

}  // namespace zor::screen
