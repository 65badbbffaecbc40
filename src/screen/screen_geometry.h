#pragma once
// The screen the program draws on, worked out from the terminal's size:
// always 80 columns, centred in a wider terminal, and as many rows as the
// terminal has, 24 at least. The layouts are drawn for the standard 80x25
// screen; what stands at the bottom there (the status rows, the
// description line) follows the last row, and what stands in the middle
// moves down by half the rows gained.

#include <cstddef>

namespace zor::screen {

// A rectangle of the screen in rows and columns, border included: the one
// shape every window, box and form frame is placed by.
struct screen_box {
    int row = 0;  // screen position of the top-left corner
    int col = 0;
    int height = 0;
    int width = 0;
    bool operator==(const screen_box&) const = default;
};

// The rows (or columns) a box's border takes.
inline constexpr std::size_t box_border = 2;

struct terminal_size {
    int rows = 0;
    int cols = 0;
};

inline constexpr int screen_cols = 80;
inline constexpr int standard_screen_rows = 25;
inline constexpr int least_screen_rows = 24;

struct screen_geometry {
    int rows = standard_screen_rows;
    int cols = screen_cols;
    int origin_col = 0;  // the terminal's column of the screen's column 0

    int description_row() const { return rows - 1; }
    int first_status_row() const { return rows - 3; }
    // The row above the description line, where "F1 Help" stands.
    int help_label_row() const { return rows - 2; }
    // What a window reaching down to the status rows gains (or loses)
    // against the standard screen.
    int extra_rows() const { return rows - standard_screen_rows; }
    // How far what stands in the middle of the standard screen moves down.
    int middle_shift() const { return rows > standard_screen_rows ? extra_rows() / 2 : 0; }

    bool operator==(const screen_geometry&) const = default;
};

// Whether the program's screen fits: at least 80x24.
bool is_usable(terminal_size size);

// The screen for a terminal of this size; a terminal too small for it
// gets the smallest screen (it is not shown while the terminal is too small).
screen_geometry fit_screen(terminal_size size);

}  // namespace zor::screen
