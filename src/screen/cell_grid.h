#pragma once
// The screen as cells of our own, where there is no curses to keep it: a
// cell is one character and the colour role it is drawn in. Windows draw
// into grids of their own; the grids are composed into the picture of the
// whole terminal, which vt_renderer.h brings to the terminal.

#include <cstddef>
#include <string_view>
#include <vector>

#include "screen/colors.h"
#include "screen/role_looks.h"
#include "screen/screen_geometry.h"

namespace zor::screen {

struct cell {
    char32_t ch = U' ';
    color_role role = color_role::screen;
    // In the terminal's own colours, whatever the roles look like (the
    // size request, drawn before and apart from every window).
    bool plain = false;
    bool operator==(const cell&) const = default;
};

cell_look look_of(const cell& c);

// The line-drawing characters of a border, as Unicode box drawing.
struct border_characters {
    char32_t vertical;
    char32_t horizontal;
    char32_t top_left;
    char32_t top_right;
    char32_t bottom_left;
    char32_t bottom_right;
};
inline constexpr border_characters single_line_characters{U'\u2502', U'\u2500', U'\u250C',
                                                          U'\u2510', U'\u2514', U'\u2518'};
inline constexpr border_characters double_line_characters{U'\u2551', U'\u2550', U'\u2554',
                                                          U'\u2557', U'\u255A', U'\u255D'};

class cell_grid {
public:
    cell_grid() = default;
    cell_grid(int rows, int cols, cell blank = {});

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool contains(int row, int col) const {
        return row >= 0 && row < rows_ && col >= 0 && col < cols_;
    }
    const cell& at(int row, int col) const { return cells_.at(index(row, col)); }
    // Cells outside the grid are left alone, as curses leaves them.
    void put(int row, int col, cell c);

    // Blanks the part of the grid inside a box (all of it when the box
    // covers it) in a role's colours.
    void fill(const screen_box& box, cell blank);
    // The box's outline in border characters.
    void draw_border(const screen_box& box, const border_characters& lines, color_role role);
    // Text from a row and column on, one cell per byte: printable ASCII as
    // it is, every other byte as '?' (as the curses screen draws it).
    void put_text(int row, int col, std::string_view text, color_role role) {
        put_text(row, col, text, cell{U' ', role});
    }
    // The same in the role and plainness of a cell.
    void put_text(int row, int col, std::string_view text, cell paint);
    // Copies another grid onto this one with its top-left cell at a row
    // and column; what falls outside is cut.
    void paste(const cell_grid& other, int row, int col);

    bool operator==(const cell_grid&) const = default;

private:
    std::size_t index(int row, int col) const;

    int rows_ = 0;
    int cols_ = 0;
    std::vector<cell> cells_;
};

}  // namespace zor::screen
