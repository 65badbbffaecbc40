#pragma once
// For the screen layer's own files only: what the terminal draws with.
// The terminal (terminal.cpp) keeps the program's screen, its size and the
// cursor the program asked for; a display keeps the windows' pictures and
// brings them to the terminal. Two kinds: curses (display_curses.cpp, on
// POSIX systems, where terminfo knows every terminal) and cells of our own
// sent as VT sequences (display_cells.cpp, where there is no curses, and
// in the tests that check it draws as curses does).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/role_looks.h"
#include "screen/screen_text.h"
#include "screen/terminal.h"
#include "screen/vt_renderer.h"
#include "screen/window.h"

namespace zor::screen {

// One window's cells on the terminal. Rows and columns count from the
// window's top-left corner, border included.
class window_surface {
public:
    virtual ~window_surface() = default;
    // Blanks the whole window, border included, in a role's colours.
    virtual void fill(color_role role) = 0;
    virtual void draw_border(border_kind kind, color_role role) = 0;
    // Printable ASCII as it is, every other byte as '?' (one cell per byte,
    // so widths stay byte counts).
    virtual void draw_text(int row, int col, std::string_view text, color_role role) = 0;
    // Moves and sizes the window on the terminal, keeping its place among
    // the windows; fill it again after. Throws std::runtime_error when it
    // does not fit.
    virtual void place(const screen_box& on_terminal) = 0;
};

class display {
public:
    virtual ~display() = default;

    // The terminal's grid of cells takes this size (never less than the
    // smallest screen).
    virtual void resize(terminal_size size) = 0;
    // A window at a box of the terminal, stacked over the others or drawn
    // onto the backdrop. Throws std::runtime_error when it does not fit.
    virtual std::unique_ptr<window_surface> make_surface(const screen_box& on_terminal,
                                                         window_layer layer) = 0;
    // Blanks the backdrop in the screen's colours.
    virtual void clear_backdrop() = 0;
    // Composes every window over the backdrop and brings the terminal up
    // to date, the cursor at a terminal row and column (none: where it
    // was), shown or hidden.
    virtual void update(std::optional<cursor_spot> place, bool cursor_shown) = 0;
    // The next update draws everything again, as if the terminal were blank.
    virtual void forget_terminal() = 0;
    virtual void set_cursor_visible(bool visible) = 0;
    virtual void sound_bell() = 0;
    // The size request: the lines at the top left in the terminal's own
    // colours over a cleared terminal, shown at once; hidden again, the
    // windows come back at the next update.
    virtual void show_notice(const std::vector<std::string>& lines) = 0;
    virtual void hide_notice() = 0;
    // Composes every window over the backdrop without writing to the
    // terminal, for cell_at and cell_has_role to read.
    virtual void compose() = 0;
    // The screen last composed, for tests: a cell at a terminal row and column.
    virtual shown_cell cell_at(int row, int col) = 0;
    virtual bool cell_has_role(int row, int col, color_role role) = 0;
    // Gives the terminal back; the display is not used again.
    virtual void stop() = 0;
};

// The display of the terminal started now (throws std::logic_error when
// none is).
display& current_display();

// The display for a kind of terminal of a size, started; throws
// std::runtime_error (or unusable_terminal) when it cannot be.
std::unique_ptr<display> start_display(terminal_kind kind, terminal_size size);

// The display drawn as VT sequences, each frame handed to write as one
// string of bytes; on_stop, when given, runs after its closing bytes.
using byte_writer = void (*)(std::string_view bytes);
std::unique_ptr<display> start_cells_display(terminal_size size, byte_writer write,
                                             void (*on_stop)() = nullptr);

// The byte_writer of the terminals drawn for tests: keeps the bytes for
// take_terminal_bytes (screen_text.h).
void keep_terminal_bytes(std::string_view bytes);

}  // namespace zor::screen
