#include "screen/screen_text.h"

#include <panel.h>

#include <array>
#include <climits>
#include <cwchar>

#include "screen/terminal.h"
#include "screen/terminal_curses.h"

namespace zor::screen {
namespace {

std::string utf8_of(const wchar_t* text) {
    std::string out;
    std::mbstate_t mb{};
    std::array<char, MB_LEN_MAX> buffer{};
    for (; *text != L'\0'; ++text) {
        const std::size_t n = std::wcrtomb(buffer.data(), *text, &mb);
        if (n == static_cast<std::size_t>(-1)) {
            out += '?';
            mb = {};
        } else {
            out.append(buffer.data(), n);
        }
    }
    return out;
}

struct screen_cell {
    std::array<wchar_t, CCHARW_MAX + 1> chars{};
    attr_t attrs = 0;
    short pair = 0;
};

// A cell of the composed screen (call update_panels first), at a row and
// column of the program's screen.
screen_cell cell_at(int row, int col) {
    cchar_t cell{};
    mvwin_wch(newscr, row, col + current_screen().origin_col, &cell);
    screen_cell out;
    getcchar(&cell, out.chars.data(), &out.attrs, &out.pair, nullptr);
    return out;
}

}  // namespace

std::vector<std::string> read_screen_text() {
    std::vector<std::string> rows;
    if (!terminal_started()) return rows;
    update_panels();  // compose without writing to the terminal
    for (int row = 0; row < current_screen().rows; ++row) {
        std::string line;
        for (int col = 0; col < screen_cols; ++col) {
            const screen_cell cell = cell_at(row, col);
            line += cell.chars[0] == L'\0' ? std::string(" ") : utf8_of(cell.chars.data());
        }
        rows.push_back(std::move(line));
    }
    return rows;
}

bool cell_has_role(int row, int col, color_role role) {
    if (!terminal_started()) return false;
    update_panels();
    const screen_cell cell = cell_at(row, col);
    const auto wanted = static_cast<attr_t>(attributes_of(role));
    return PAIR_NUMBER(static_cast<int>(wanted)) == cell.pair &&
           (cell.attrs & (A_REVERSE | A_BOLD)) == (wanted & (A_REVERSE | A_BOLD));
}

}  // namespace zor::screen
