/*
 * Lays out and runs small boxes over the screen. The geometry functions turn text and the current
 * screen size into a box, from which the show and ask functions open a window. The two modal ones
 * draw, update the screen and read keys, with a callback that works out the geometry again and
 * redraws on a resize; their window then goes out of scope before a last update_screen().
 * show_progress() hands its window to the caller instead of waiting.
 */
#include "screen/message_boxes.h"

#include <algorithm>

#include "screen/help_box.h"
#include "screen/help_keys.h"
#include "screen/key_loop.h"
#include "screen/terminal.h"

namespace zor::screen {
namespace {

constexpr int message_box_row = 8;
// Two border rows, one line of text and the prompt; message_box_geometry() adds a row for each
// further line.
constexpr int message_box_height = 4;
constexpr int message_box_min_width = 32;
// With the 4 columns added around the text, 76 characters fill an 80-column box exactly.
constexpr std::size_t message_shown_max = 76;

window open_box(const screen_box& box, color_role role) {
    return window({box, border_kind::double_line, role, window_layer::panel});
}

// Places a box of the given size: 0 centres it, anything else is the
// corner, moved back if the box would run off the screen.
int place(int requested, int centred, int size, int screen_size) {
    const int position = requested == 0 ? centred : requested;
    // The inner maximum keeps the upper bound from falling below 0, which std::clamp does not
    // allow. A box 10 wide asked for at column 75 of 80 moves back to 70.
    return std::clamp(position, 0, std::max(0, screen_size - size));
}

// The lines a message box shows: the message itself when it fits, else
// its words, as many to a line as fit.
std::vector<std::string> wrap_message(std::string_view body) {
    if (body.size() <= message_shown_max || body.find(' ') == std::string_view::npos) {
        return {std::string(body.substr(0, message_shown_max))};
    }
    std::vector<std::string> lines(1);
    std::size_t at = 0;
    while (at < body.size()) {
        const std::size_t end = std::min(body.find(' ', at), body.size());
        // Two blanks in a row give an empty word, which still adds its blank, so the spacing
        // within a line is kept.
        const std::string_view word = body.substr(at, std::min(end - at, message_shown_max));
        std::string& line = lines.back();
        // The 1 is the joining blank: after 70 characters a word of 5 makes 76 and stays, while a
        // word of 6 makes 77 and starts a new line.
        if (!line.empty() && line.size() + 1 + word.size() > message_shown_max) {
            lines.emplace_back(word);
        } else {
            if (!line.empty()) line += ' ';
            line += word;
        }
        at = end + 1;
    }
    return lines;
}

}  // namespace

message_box_layout message_box_geometry(std::string_view text, message_kind kind) {
    message_box_layout layout;
    std::string_view body = text;
    if (!body.empty() && body.back() == '\n') {
        body.remove_suffix(1);
        kind = message_kind::file_report;
    }
    const std::size_t counted = body.size() + (kind == message_kind::file_report ? 1 : 0);
    // The length is capped before the cast, so a huge text cannot overflow an int. A note of 40
    // characters gets width 44 and column (80 - 1 - 44) / 2 = 17; one of 10 would get 14 and is
    // raised to 32.
    const int width = std::clamp(static_cast<int>(std::min<std::size_t>(counted, screen_cols)) + 4,
                                 message_box_min_width, screen_cols);
    // Truncating division: a full-width box stands at column 0.
    layout.box = {message_box_row + current_screen().middle_shift(), (screen_cols - 1 - width) / 2,
                  message_box_height, width};
    layout.lines = wrap_message(body);
    // wrap_message() returns at least one line, an empty one for an empty text, so front() has
    // something to give.
    layout.shown = layout.lines.front();
    layout.box.height += static_cast<int>(layout.lines.size()) - 1;
    // The longest line sets one column for them all, so a wrapped message stays left-aligned.
    std::size_t longest = 0;
    for (const std::string& line : layout.lines) longest = std::max(longest, line.size());
    layout.text_col = centred_column(width - 2, static_cast<int>(longest));
    layout.prompt_col = centred_column(width - 2, static_cast<int>(press_escape_text.size()));
    return layout;
}

screen_box question_box_geometry(const message_lines& lines, int col, int row) {
    const screen_geometry screen = current_screen();
    const int rows = screen.rows;
    std::size_t longest = 0;
    for (const auto& line : lines) longest = std::max(longest, line.size());
    const int width = static_cast<int>(std::min<std::size_t>(longest + 2, screen_cols));
    // Leaves room for the two border rows; lines beyond that are not shown, as the drawing loops
    // stop at inner_height().
    const int count = static_cast<int>(std::min<std::size_t>(lines.size(), rows - 2));
    const int height = count + 2;
    // A row of 0 must stay 0, since place() reads it as the wish to be centred.
    if (row != 0) row += screen.middle_shift();
    // Both centring rules truncate toward zero, as C's division does.
    return {place(row, (rows - 1 - count) / 2, height, rows),
            place(col, (screen_cols - 1 - width) / 2, width, screen_cols), height, width};
}

void wait_for_escape_or_enter(key_source& keys, const std::function<void()>& lay_out_again) {
    run_key_loop(keys, [&lay_out_again](const key_event& key) {
        if (key.code == key_code::resize && lay_out_again) lay_out_again();
        return key.code == key_code::escape || key.code == key_code::enter ? key_reply::close
                                                                           : key_reply::handled;
    });
}

char32_t read_choice_key(key_source& keys, std::string_view allowed,
                         const std::function<void()>& lay_out_again) {
    char32_t answer = 0;
    run_key_loop(keys, [&](const key_event& key) {
        // A resize goes on to choice_of(), which gives nullopt for it, so it never counts as an
        // answer, even when allowed is empty.
        if (key.code == key_code::resize && lay_out_again) lay_out_again();
        // Compared by content and order: a caller passing "YN" gets the help box, one passing "NY"
        // does not.
        if (key.code == key_code::f1 && allowed == yes_no_keys) {
            show_help_box(keys, question_help_lines(true));
            return key_reply::handled;
        }
        const auto choice = choice_of(key);
        if (!choice || !answers(*choice, allowed)) return key_reply::handled;
        answer = *choice;
        return key_reply::result;
    });
    return answer;
}

void show_message(key_source& keys, std::string_view text, message_kind kind) {
    sound_bell();
    // Not const, because a resize replaces it and draw reads its lines and columns by reference.
    message_box_layout layout = message_box_geometry(text, kind);
    {
        window box = open_box(layout.box, color_role::message_box);
        const auto draw = [&] {
            int row = 0;
            for (const std::string& line : layout.lines) box.put_text(row++, layout.text_col, line);
            box.put_text(row, layout.prompt_col, press_escape_text);
        };
        draw();
        update_screen();
        wait_for_escape_or_enter(keys, [&] {
            layout = message_box_geometry(text, kind);
            box.place(layout.box);
            draw();
            update_screen();
        });
    }
    update_screen();
}

char32_t ask_question(key_source& keys, int col, int row, const message_lines& lines,
                      std::string_view allowed) {
    char32_t answer = 0;
    {
        window box = open_box(question_box_geometry(lines, col, row), color_role::question_box);
        const auto draw = [&] {
            for (int i = 0; i < box.inner_height(); ++i)
                box.put_text(i, 0, lines[static_cast<std::size_t>(i)]);
        };
        draw();
        // Only a key pressed once the question shows answers it.
        keys.discard_typeahead();
        update_screen();
        answer = read_choice_key(keys, allowed, [&] {
            box.place(question_box_geometry(lines, col, row));
            draw();
            update_screen();
        });
    }
    update_screen();
    return answer;
}

progress_box show_progress(int col, int row, const message_lines& lines) {
    window box = open_box(question_box_geometry(lines, col, row), color_role::question_box);
    for (int i = 0; i < box.inner_height(); ++i)
        box.put_centred(i, lines[static_cast<std::size_t>(i)]);
    update_screen();
    // The window lives on in the returned object, so a caller that drops the result closes the box
    // at once.
    return progress_box(std::move(box));
}

// Destroying the object drops the window without this update_screen() call. Closing twice only
// updates the screen again.
void progress_box::close() {
    box_.reset();
    update_screen();
}

}  // namespace zor::screen
