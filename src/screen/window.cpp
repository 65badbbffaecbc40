/*
 * Draws text windows onto a surface that the current display makes and the window owns. Positions
 * are in the program's own screen coordinates and are shifted to the terminal's only when the
 * surface is made or moved, so frame_ keeps the unshifted box. Text goes through put_text, which
 * clips it to the inside and steps over the border; title and footer are stored, and draw_frame
 * paints them over the border again after each fill.
 */
#include "screen/window.h"

#include <utility>

#include "screen/display.h"
#include "screen/terminal.h"

namespace zor::screen {
namespace {

int border_width(const window_frame& frame) { return frame.border == border_kind::none ? 0 : 1; }

// Where a box of the program's screen stands on the terminal.
screen_box on_terminal(const screen_box& box) {
    screen_box moved = box;
    moved.col += current_screen().origin_col;
    return moved;
}

}  // namespace

// Width 11 and length 4 give 3, as 7 / 2 drops the half.
int centred_column(int width, int length) { return length >= width ? 0 : (width - length) / 2; }

window::window(const window_frame& frame)
    : frame_(frame), surface_(current_display().make_surface(on_terminal(frame), frame.layer)) {
    surface_->fill(frame.role);
    draw_frame();
}

window::~window() = default;
window::window(window&& other) noexcept = default;
window& window::operator=(window&& other) noexcept = default;

// The surface moves first: if that throws, frame_ still holds the old box. The cast assigns
// position and size alone, so border, role and layer stay.
void window::place(const screen_box& box) {
    surface_->place(on_terminal(box));
    static_cast<screen_box&>(frame_) = box;
    clear();
}

int window::inner_height() const { return frame_.height - 2 * border_width(frame_); }
int window::inner_width() const { return frame_.width - 2 * border_width(frame_); }
int window::inner_top() const { return frame_.row + border_width(frame_); }
int window::inner_left() const { return frame_.col + border_width(frame_); }

void window::put_text(int row, int col, std::string_view text) {
    put_text(row, col, text, frame_.role);
}

void window::put_text(int row, int col, std::string_view text, color_role role) {
    // A start outside the inside drops the whole text, even at a negative column. Past this check
    // room is at least 1: inner width 10 and column 7 leave 3 bytes.
    if (row < 0 || row >= inner_height() || col < 0 || col >= inner_width()) return;
    const auto room = static_cast<std::size_t>(inner_width() - col);
    if (text.size() > room) text = text.substr(0, room);
    const int offset = border_width(frame_);
    surface_->draw_text(row + offset, col + offset, text, role);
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
    surface_->fill(frame_.role);
    draw_frame();
}

void window::draw_frame() {
    if (frame_.border == border_kind::none) return;
    surface_->draw_border(frame_.border, frame_.role);
    // A footer that would touch a corner is left out whole. Width 20 and 5 bytes put it at columns
    // 14 to 18, before the corner at 19.
    if (!footer_.empty() && footer_.size() + 2 <= static_cast<std::size_t>(frame_.width))
        surface_->draw_text(frame_.height - 1, frame_.width - 1 - static_cast<int>(footer_.size()),
                            footer_, footer_role_);
    if (title_.empty()) return;
    std::string_view shown = title_;
    if (shown.size() > static_cast<std::size_t>(frame_.width))
        shown = shown.substr(0, static_cast<std::size_t>(frame_.width));
    surface_->draw_text(0, centred_column(frame_.width, static_cast<int>(shown.size())), shown,
                        title_role_);
}

}  // namespace zor::screen
