/*
 * Judges and clamps terminal sizes against one 80x24 minimum.
 */
#include "screen/screen_geometry.h"

#include <algorithm>

namespace zor::screen {

bool is_usable(terminal_size size) {
    return size.rows >= least_screen_rows && size.cols >= screen_cols;
}

screen_geometry fit_screen(terminal_size size) {
    screen_geometry screen;
    screen.rows = std::max(size.rows, least_screen_rows);
    // A width of 101 gives (101 - 80) / 2 = 10; 80 or less gives 0.
    screen.origin_col = (std::max(size.cols, screen_cols) - screen_cols) / 2;
    return screen;
}

}  // namespace zor::screen
