/*
 * Keeps a rectangle of cells in one vector, row after row, and draws into it. Fills, borders, text
 * and pasted grids all go through put, which drops cells outside the grid, so a box may hang over
 * an edge; reading such a cell with at throws instead. A later write replaces an earlier one, so
 * drawing order decides what shows.
 */
#include "screen/cell_grid.h"

#include <algorithm>
#include <stdexcept>

namespace zor::screen {

cell_look look_of(const cell& c) { return c.plain ? cell_look{} : look_of(c.role); }

// The vector is sized from the clamped members, which are declared before it and so set first; a
// negative size gives an empty grid.
cell_grid::cell_grid(int rows, int cols, cell blank)
    : rows_(std::max(rows, 0)),
      cols_(std::max(cols, 0)),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_), blank) {}

std::size_t cell_grid::index(int row, int col) const {
    if (!contains(row, col)) throw std::out_of_range("a cell outside the grid");
    // In a grid 80 columns wide, row 2, column 5 is cell 165.
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
           static_cast<std::size_t>(col);
}

void cell_grid::put(int row, int col, cell c) {
    if (contains(row, col)) cells_[index(row, col)] = c;
}

void cell_grid::fill(const screen_box& box, cell blank) {
    for (int row = box.row; row < box.row + box.height; ++row)
        for (int col = box.col; col < box.col + box.width; ++col) put(row, col, blank);
}

void cell_grid::draw_border(const screen_box& box, const border_characters& lines,
                            color_role role) {
    const int bottom = box.row + box.height - 1;
    const int right = box.col + box.width - 1;
    for (int col = box.col + 1; col < right; ++col) {
        put(box.row, col, {lines.horizontal, role});
        put(bottom, col, {lines.horizontal, role});
    }
    for (int row = box.row + 1; row < bottom; ++row) {
        put(row, box.col, {lines.vertical, role});
        put(row, right, {lines.vertical, role});
    }
    // Both loops leave the corners out. A box at column 3 with width 10 has its right edge at 12,
    // and its horizontal lines run from 4 to 11.
    put(box.row, box.col, {lines.top_left, role});
    put(box.row, right, {lines.top_right, role});
    put(bottom, box.col, {lines.bottom_left, role});
    put(bottom, right, {lines.bottom_right, role});
}

void cell_grid::put_text(int row, int col, std::string_view text, cell paint) {
    for (const char byte : text) {
        const auto b = static_cast<unsigned char>(byte);
        paint.ch = b >= 0x20 && b < 0x7F ? static_cast<char32_t>(b) : U'?';
        put(row, col++, paint);
    }
}

void cell_grid::paste(const cell_grid& other, int row, int col) {
    // Blank cells are copied too, so they cover what was there.
    for (int r = 0; r < other.rows(); ++r)
        for (int c = 0; c < other.cols(); ++c) put(row + r, col + c, other.at(r, c));
}

}  // namespace zor::screen
