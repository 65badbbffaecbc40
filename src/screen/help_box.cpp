#include "screen/help_box.h"

#include <algorithm>

#include "screen/key_loop.h"
#include "screen/terminal.h"
#include "screen/window.h"

namespace zor::screen {

std::string_view key_name(key_code key) {
    switch (key) {
        case key_code::enter:
            return "Enter";
        case key_code::escape:
            return "ESC";
        case key_code::tab:
            return "Tab";
        case key_code::back_tab:
            return "Shift-Tab";
        case key_code::up:
            return "Up";
        case key_code::down:
            return "Down";
        case key_code::left:
            return "Left";
        case key_code::right:
            return "Right";
        case key_code::page_up:
            return "PgUp";
        case key_code::page_down:
            return "PgDn";
        case key_code::home:
            return "Home";
        case key_code::end:
            return "End";
        case key_code::ctrl_home:
            return "Ctrl-Home";
        case key_code::ctrl_end:
            return "Ctrl-End";
        case key_code::ctrl_e:
            return "Ctrl-E";
        case key_code::ctrl_r:
            return "Ctrl-R";
        case key_code::ctrl_u:
            return "Ctrl-U";
        case key_code::backspace:
            return "Backspace";
        case key_code::del:
            return "Del";
        case key_code::f1:
            return "F1";
        case key_code::f2:
            return "F2";
        case key_code::f10:
            return "F10";
        case key_code::interrupt:
            return "Ctrl-C";
        case key_code::click:
            return "click";
        case key_code::wheel_up:
        case key_code::wheel_down:
            return "wheel";
        case key_code::character:
        case key_code::resize:
        case key_code::other:
            break;
    }
    return "";
}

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
    const std::size_t room_rows = rows - 1;  // the description line stays free
    const std::size_t width = std::min(longest + 4, cols);
    const std::size_t height = std::min(lines.size() + 2, room_rows);
    return {(room_rows - height) / 2, (cols - width) / 2, height, width};
}

void show_help_box(key_source& keys, const std::vector<std::string>& lines) {
    const screen_box place = help_box_place(lines, static_cast<std::size_t>(screen_rows),
                                            static_cast<std::size_t>(screen_cols));
    {
        window box({static_cast<int>(place.row), static_cast<int>(place.col),
                    static_cast<int>(place.height), static_cast<int>(place.width),
                    border_kind::double_line, color_role::question_box, window_layer::panel});
        for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < box.inner_height(); ++i)
            box.put_text(static_cast<int>(i), 1, lines[i]);
        update_screen();
        run_key_loop(keys, [](const key_event& key) {
            return key.code == key_code::resize ? key_reply::handled : key_reply::close;
        });
    }
    update_screen();
}

}  // namespace zor::screen
