#pragma once
// The help box of a screen (F1): one line on what the screen does, then
// its keys and marks (help_keys.h). Any key closes it. The one box serves
// forms (drawn on their surface, help_overlay) and every other screen
// (on the terminal, show_help_box).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "screen/keys.h"
#include "screen/screen_geometry.h"

namespace zor::screen {

inline constexpr std::string_view help_box_close_hint = "Press any key to close this help";

// What a help box is drawn on: a form's surface (a test's grid of
// characters among them), or the terminal itself (terminal_text_box.h).
class text_box_surface {
public:
    virtual ~text_box_surface() = default;
    virtual void open_text_box(const screen_box& box) = 0;
    // Rows are counted inside the box's border.
    virtual void put_text_box_row(std::size_t row, std::string_view text) = 0;
    // Removes the box and shows what was under it again.
    virtual void close_text_box() = 0;
};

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

// The help box open on a surface, its lines drawn with a blank column
// before them; it closes when closed or destroyed.
class help_box {
public:
    help_box(text_box_surface& surface, std::vector<std::string> lines, std::size_t rows,
             std::size_t cols);
    ~help_box();
    help_box(const help_box&) = delete;
    help_box& operator=(const help_box&) = delete;

    // Lays the box out again on a screen of another size.
    void place(std::size_t rows, std::size_t cols);
    void close();

private:
    void open(std::size_t rows, std::size_t cols);

    text_box_surface& surface_;
    std::vector<std::string> lines_;
    bool open_ = false;
};

// On the terminal: shows the box over the screen, waits for any key and
// closes it again.
void show_help_box(key_source& keys, const std::vector<std::string>& lines);

}  // namespace zor::screen
