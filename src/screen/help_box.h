#pragma once
// The help box of a screen (F1): one line on what the screen does, then
// its keys and marks (help_keys.h). Any key closes it.
// The lines and the box's place are worked out here without a terminal;
// the form engine draws them on its surface, other screens with
// show_help_box.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "screen/form_surface.h"
#include "screen/keys.h"

namespace zor::screen {

inline constexpr std::string_view help_box_close_hint = "Press any key to close this help";

// One line of the help box: the keys, then what they do.
struct help_entry {
    std::string keys;
    std::string_view what;
};

// The purpose, a blank line, one line per entry with the keys in a column
// of their own, a blank line and help_box_close_hint.
std::vector<std::string> help_box_lines(std::string_view purpose,
                                        const std::vector<help_entry>& entries);

// A bordered box just big enough for the lines, centred over the screen
// rows above the description line (the last row). Lines that do not fit
// are cut by whoever draws them.
screen_box help_box_place(const std::vector<std::string>& lines, std::size_t rows,
                          std::size_t cols);

// On the terminal: shows the box over the screen, waits for any key and
// closes it again.
void show_help_box(key_source& keys, const std::vector<std::string>& lines);

}  // namespace zor::screen
