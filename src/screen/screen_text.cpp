/*
 * Reads the composed screen back from the current display, and gathers the bytes handed to it
 * until they are taken. The readers compose first, so window changes not yet sent to the terminal
 * count too, and add the screen's origin column, since the display counts from the terminal's left
 * edge.
 */
#include "screen/screen_text.h"

#include <utility>

#include "base/utf8_encode.h"
#include "screen/display.h"
#include "screen/terminal.h"
#include "screen/vt_renderer.h"

namespace zor::screen {
namespace {

std::string& kept_bytes() {
    static std::string bytes;
    return bytes;
}

}  // namespace

void keep_terminal_bytes(std::string_view bytes) { kept_bytes() += bytes; }

std::string take_terminal_bytes() { return std::exchange(kept_bytes(), {}); }

// Unlike the two readers below, this throws std::logic_error (from current_display) when the
// terminal is not started.
shown_cell read_screen_cell(int row, int col) {
    current_display().compose();
    return current_display().cell_at(row, col + current_screen().origin_col);
}

std::vector<std::string> read_screen_text() {
    std::vector<std::string> rows;
    if (!terminal_started()) return rows;
    const screen_geometry screen = current_screen();
    current_display().compose();
    for (int row = 0; row < screen.rows; ++row) {
        std::string line;
        for (int col = 0; col < screen_cols; ++col)
            for (const char32_t c : current_display().cell_at(row, col + screen.origin_col).text)
                append_utf8(line, c);
        rows.push_back(std::move(line));
    }
    return rows;
}

bool cell_has_role(int row, int col, color_role role) {
    if (!terminal_started()) return false;
    current_display().compose();
    return current_display().cell_has_role(row, col + current_screen().origin_col, role);
}

}  // namespace zor::screen
