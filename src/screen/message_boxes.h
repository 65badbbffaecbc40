#pragma once
// Small modal boxes drawn over whatever is on the screen: a message that
// waits for ESC or Enter, a question that waits for one of a set of keys, and a
// progress box that stays up while the caller works. Closing a box brings
// back what it covered. The geometry is worked out by pure functions so it
// can be checked without a terminal.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/keys.h"
#include "screen/question_keys.h"
#include "screen/window.h"

namespace zor::screen {

// The lines of a question or progress box, one entry per line.
using message_lines = std::vector<std::string>;

inline constexpr std::string_view press_escape_text = "Press ESCape to Continue....";

struct message_box_layout {
    screen_box box;
    std::string shown;  // the message's first line as it appears: cut to 76
    // Every line of the message: one, unless a longer message of several
    // words is wrapped between them (so that no word is lost).
    std::vector<std::string> lines;
    int text_col = 0;    // inner column of the message
    int prompt_col = 0;  // inner column of press_escape_text
};

// What a message box tells. A file's report (an error naming the file)
// gets one column more than its text: the box keeps the width it has
// always had for those.
enum class message_kind { note, file_report };

// Row 8 (moved down with the middle of a taller screen), at least 32 and at most 80 columns: the
// message's length (one more for a file report) plus 4, centred on the 80 columns. A final line
// break is not shown and sizes the box as a file report. A message
// longer than 76 characters is wrapped at blanks into lines of at most 76
// in an 80-column box one row taller per line; a single word too long for
// a line is cut.
message_box_layout message_box_geometry(std::string_view text,
                                        message_kind kind = message_kind::note);

// A box just big enough for the lines inside a border. Column 0 centres it
// across the screen and row 0 down the rows above the description line;
// other values place its corner there (a row counted on the standard
// screen, moved down with the middle of a taller one). Lines too long for
// the screen make an 80-column box at column 0 (the lines are cut when
// drawn); a box that would run off the bottom or the right edge is moved
// back onto the screen.
screen_box question_box_geometry(const message_lines& lines, int col, int row);

// Reads keys until ESC or Enter; every other key is swallowed. A change of
// screen size runs lay_out_again (the box puts itself where it belongs).
void wait_for_escape_or_enter(key_source& keys, const std::function<void()>& lay_out_again = {});

// Reads keys until one whose character (see choice_of) answers (see
// answers) and returns it. With allowed empty, the first key's character.
// F1 in a yes/no question (yes_no_keys) shows its help box and goes on
// waiting for the answer once the box is closed.
char32_t read_choice_key(key_source& keys, std::string_view allowed,
                         const std::function<void()>& lay_out_again = {});

// Rings, shows the text in a message box with "Press ESCape to
// Continue....", waits for ESC or Enter and closes the box.
void show_message(key_source& keys, std::string_view text, message_kind kind = message_kind::note);

// Shows the lines left-aligned in a question box and returns the key read
// by read_choice_key; the box is closed again before it returns.
char32_t ask_question(key_source& keys, int col, int row, const message_lines& lines,
                      std::string_view allowed);

// The open progress box, if any; closing or destroying it brings back
// what it covered.
class progress_box {
public:
    progress_box() = default;
    explicit progress_box(window box) : box_(std::move(box)) {}
    bool is_open() const { return box_.has_value(); }
    void close();

private:
    std::optional<window> box_;
};

// Shows the lines centred in a box sized and placed as a question box,
// and returns at once.
progress_box show_progress(int col, int row, const message_lines& lines);

}  // namespace zor::screen
