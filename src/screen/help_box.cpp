/*
 * Lays out help text, finds a centred box for it and draws it on a surface. help_box opens in its
 * constructor, and open_ makes sure one opening is closed once, whether by close or by the
 * destructor. show_help_box runs such a box on the terminal until a key other than a resize
 * arrives.
 */
#include "screen/help_box.h"

#include <algorithm>
#include <utility>

#include "screen/form_text.h"
#include "screen/key_loop.h"
#include "screen/terminal.h"
#include "screen/terminal_text_box.h"

namespace zor::screen {

std::vector<std::string> help_box_lines(std::string_view purpose,
                                        const std::vector<help_entry>& entries) {
    std::size_t keys_width = 0;
    for (const help_entry& entry : entries) keys_width = std::max(keys_width, entry.keys.size());
    std::vector<std::string> lines{std::string(purpose), ""};
    for (const help_entry& entry : entries) {
        std::string line = entry.keys;
        // With the longest keys 5 characters wide, "F1" is padded to 7, so each description starts
        // at the same column.
        line.resize(keys_width + 2, ' ');
        lines.push_back(line.append(entry.what));
    }
    lines.emplace_back();
    lines.emplace_back(help_box_close_hint);
    return lines;
}

screen_box help_box_place(const std::vector<std::string>& lines, std::size_t rows,
                          std::size_t cols) {
    std::size_t longest = 0;
    for (const std::string& line : lines) longest = std::max(longest, line.size());
    const int across = static_cast<int>(cols);
    const int room_rows = static_cast<int>(rows) - 1;  // the description line stays free
    const int width = std::min(static_cast<int>(longest) + 4, across);
    const int height = std::min(static_cast<int>(lines.size()) + 2, room_rows);
    // On 24 rows by 80 columns, 10 lines of at most 40 characters give height 12 and width 44,
    // placed at row (23 - 12) / 2 = 5 and column (80 - 44) / 2 = 18.
    return {(room_rows - height) / 2, (across - width) / 2, height, width};
}

help_box::help_box(text_box_surface& surface, std::vector<std::string> lines, std::size_t rows,
                   std::size_t cols)
    : surface_(surface), lines_(std::move(lines)) {
    open(rows, cols);
}

help_box::~help_box() { close(); }

void help_box::open(std::size_t rows, std::size_t cols) {
    const screen_box box = help_box_place(lines_, rows, cols);
    const auto inner_width = static_cast<std::size_t>(box.width) - box_border;
    surface_.open_text_box(box);
    open_ = true;
    // Lines past the inner height are dropped from the end, so on a low screen the closing hint
    // goes first.
    for (std::size_t i = 0;
         i < lines_.size() && i + box_border < static_cast<std::size_t>(box.height); ++i)
        surface_.put_text_box_row(i, fit_to_width(" " + lines_[i], inner_width));
}

void help_box::place(std::size_t rows, std::size_t cols) {
    close();
    open(rows, cols);
}

void help_box::close() {
    if (open_) surface_.close_text_box();
    open_ = false;
}

void show_help_box(key_source& keys, const std::vector<std::string>& lines) {
    // Called anew for each layout, so a resize is met with the current height.
    const auto rows = [] { return static_cast<std::size_t>(current_screen().rows); };
    terminal_text_box surface;
    {
        help_box box(surface, lines, rows(), screen_cols);
        update_screen();
        run_key_loop(keys, [&](const key_event& key) {
            if (key.code != key_code::resize) return key_reply::close;
            box.place(rows(), screen_cols);
            update_screen();
            return key_reply::handled;
        });
    }
    // The box closed with the scope above, so this update shows the screen without it.
    update_screen();
}

}  // namespace zor::screen
