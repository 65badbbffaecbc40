#include "screen/help_box.h"

#include <algorithm>

#include "screen/key_loop.h"
#include "screen/terminal.h"
#include "screen/window.h"

namespace zor::screen {

std::vector<std::string> help_box_lines(std::string_view purpose,
                                        const std::vector<help_entry>& entries) {
    std::size_t keys_width = 0;
    for (const help_entry& entry : entries) keys_width = std::max(keys_width, entry.keys.size());
    std::vector<std::string> lines{std::string(purpose), ""};
    for (const help_entry& entry : entries) {
        std::string line = entry.keys;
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
    return {(room_rows - height) / 2, (across - width) / 2, height, width};
}

void show_help_box(key_source& keys, const std::vector<std::string>& lines) {
    const auto frame = [&lines] {
        return window_frame{
            help_box_place(lines, static_cast<std::size_t>(current_screen().rows), screen_cols),
            border_kind::double_line, color_role::question_box, window_layer::panel};
    };
    {
        window box(frame());
        const auto draw = [&] {
            for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < box.inner_height();
                 ++i)
                box.put_text(static_cast<int>(i), 1, lines[i]);
        };
        draw();
        update_screen();
        run_key_loop(keys, [&](const key_event& key) {
            if (key.code != key_code::resize) return key_reply::close;
            box.place(frame());
            draw();
            update_screen();
            return key_reply::handled;
        });
    }
    update_screen();
}

}  // namespace zor::screen
