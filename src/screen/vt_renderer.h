#pragma once
// Brings a terminal that understands VT sequences (Windows Terminal, the
// Windows 10 console, xterm and kin) from one picture of the screen to the
// next: only the cells that changed are written, each frame as one string
// of bytes for one write. Colours are SGR numbers of the 16-colour
// palette (more where a look asks), box lines are UTF-8.

#include <optional>
#include <string>

#include "screen/cell_grid.h"

namespace zor::screen {

// Where the cursor stands after a frame; none: hidden.
struct cursor_spot {
    int row = 0;
    int col = 0;
    bool operator==(const cursor_spot&) const = default;
};

class vt_renderer {
public:
    // The bytes that take the terminal over: the alternate screen, and
    // the cursor hidden until a frame shows it.
    static std::string start_bytes();
    // The bytes that give it back as it was.
    static std::string stop_bytes();

    // The bytes that bring the terminal from the last frame to this one.
    std::string render(const cell_grid& next, std::optional<cursor_spot> cursor);
    // The next frame is drawn whole: something else has written on the
    // terminal, or its size changed.
    void forget_terminal();
    // The next frame starts by clearing the terminal, in its own colours,
    // and writes only the cells that are not blank: where the terminal is
    // smaller than the frame, nothing is written past its edges.
    void clear_terminal();

private:
    std::optional<cell_grid> shown_;
    bool clear_ = false;
    std::optional<cell_look> look_;        // the SGR state; none: not known
    std::optional<cursor_spot> position_;  // where the terminal's cursor is; none: not known
    bool cursor_visible_ = false;
};

// The SGR sequence that sets a look from the terminal's defaults.
std::string sgr_for(const cell_look& look);

}  // namespace zor::screen
