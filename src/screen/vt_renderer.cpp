#include "screen/vt_renderer.h"

#include <cstdint>
#include <functional>

#include "base/utf8_encode.h"

namespace zor::screen {
namespace {

// An unchanged run shorter than this is written again rather than jumped
// over: a cursor move costs about as many bytes.
constexpr int longest_rewritten_gap = 4;

void append_colour(std::string& out, int number, int base, int bright_base, int extended) {
    if (number < 0) return;
    if (number < 8) {
        out += ';' + std::to_string(base + number);
    } else if (number < 16) {
        out += ';' + std::to_string(bright_base + number - 8);
    } else if (number < 256) {
        out += ';' + std::to_string(extended) + ";5;" + std::to_string(number);
    } else {
        out += ';' + std::to_string(extended) + ";2;" + std::to_string((number >> 16) & 0xFF) +
               ';' + std::to_string((number >> 8) & 0xFF) + ';' + std::to_string(number & 0xFF);
    }
}

void append_move(std::string& out, int row, int col) {
    out += "\x1b[" + std::to_string(row + 1) + ';' + std::to_string(col + 1) + 'H';
}

}  // namespace

std::string sgr_for(const cell_look& look) {
    std::string out = "\x1b[0";
    if (look.bold) out += ";1";
    if (look.underline) out += ";4";
    if (look.reverse) out += ";7";
    append_colour(out, look.text, 30, 90, 38);
    append_colour(out, look.fill, 40, 100, 48);
    return out + 'm';
}

std::string vt_renderer::start_bytes() { return "\x1b[?1049h\x1b[?25l"; }

std::string vt_renderer::stop_bytes() { return "\x1b[0m\x1b[?25h\x1b[?1049l"; }

void vt_renderer::forget_terminal() {
    shown_.reset();
    look_.reset();
    position_.reset();
}

void vt_renderer::clear_terminal() {
    forget_terminal();
    clear_ = true;
}

namespace {

// The end of the run of cells written from a changed cell on: the changed
// cells after it, and the short unchanged gaps between them.
int run_end(const std::function<bool(int)>& changed, int col, int cols) {
    int end = col;
    while (end < cols) {
        if (changed(end)) {
            ++end;
            continue;
        }
        int gap_end = end;
        while (gap_end < cols && !changed(gap_end)) ++gap_end;
        if (gap_end == cols || gap_end - end > longest_rewritten_gap) break;
        end = gap_end;
    }
    return end;
}

}  // namespace

std::string vt_renderer::render(const cell_grid& next, std::optional<cursor_spot> cursor) {
    std::string out;
    bool hidden = false;  // the cursor was hidden for this frame's drawing
    if (clear_) {
        if (cursor_visible_) out += "\x1b[?25l";
        hidden = cursor_visible_;
        out += "\x1b[0m\x1b[2J";
        look_ = cell_look{};
        shown_ = cell_grid(next.rows(), next.cols(), cell{U' ', color_role::screen, true});
        clear_ = false;
    }
    const bool whole = !shown_ || shown_->rows() != next.rows() || shown_->cols() != next.cols();
    for (int row = 0; row < next.rows(); ++row) {
        auto changed = [&](int col) { return whole || shown_->at(row, col) != next.at(row, col); };
        int col = 0;
        while (col < next.cols()) {
            if (!changed(col)) {
                ++col;
                continue;
            }
            if (cursor_visible_ && !hidden) {
                out += "\x1b[?25l";  // no cursor flying about while drawing
                hidden = true;
            }
            if (position_ != cursor_spot{row, col}) append_move(out, row, col);
            const int end = run_end(changed, col, next.cols());
            for (; col < end; ++col) {
                const cell& c = next.at(row, col);
                const cell_look look = look_of(c);
                if (look_ != look) {
                    out += sgr_for(look);
                    look_ = look;
                }
                append_utf8(out, c.ch);
            }
            // Past the last column the terminal waits to wrap: its cursor
            // is then not where the next cell would be.
            position_ = col < next.cols() ? std::optional(cursor_spot{row, col}) : std::nullopt;
        }
    }
    if (cursor) {
        if (position_ != *cursor) append_move(out, cursor->row, cursor->col);
        position_ = *cursor;
        if (!cursor_visible_ || hidden) out += "\x1b[?25h";
    } else if (cursor_visible_ && !hidden) {
        out += "\x1b[?25l";
    }
    cursor_visible_ = cursor.has_value();
    shown_ = next;
    return out;
}

}  // namespace zor::screen
