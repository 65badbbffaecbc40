#pragma once
// Drives the real program in a real terminal: a tmux server of its own
// (its own socket), one window of a given size, keys sent with send-keys
// and the screen read back with capture-pane. Every wait is bounded.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game_bytes.h"

namespace zor::e2e {

using namespace std::chrono_literals;

using testing::game_folder;
using testing::program_result;
using testing::read_bytes;
using testing::run_with_deadline;
using testing::temp_folder;
using testing::write_bytes;

// A time far back: a file set to it shows any write by its time.
inline const std::filesystem::file_time_type long_ago =
    std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);

// Sets the file's time to long_ago, so that any write shows; returns its bytes.
inline std::vector<std::uint8_t> backdate(const std::filesystem::path& file) {
    std::filesystem::last_write_time(file, long_ago);
    return read_bytes(file);
}

// Runs a program to its end (or the default deadline) and returns its exit
// status; its output is thrown away. For batch runs of zoredit before a
// session starts.
int run_program(const std::filesystem::path& dir, const std::vector<std::string>& argv);

struct session_options {
    int cols = 80;
    int rows = 25;
    std::vector<std::string> environment;  // extra NAME=VALUE entries
    // The program is typed into an interactive bash with job control, as
    // a user starts it (Ctrl-Z and fg work); nothing is recorded around it:
    // no exit status, no terminal settings.
    bool interactive_shell = false;
};

// The screen as rows of characters (UTF-8 decoded: one char32_t per cell).
class screen_rows {
public:
    explicit screen_rows(std::vector<std::u32string> rows) : rows_(std::move(rows)) {}
    std::size_t size() const { return rows_.size(); }
    // The text of a row from col, len cells long (UTF-8), padded with blanks.
    std::string text(int row, int col, int len) const;
    std::string row(int row) const;
    char32_t at(int row, int col) const;
    bool contains(std::string_view text) const;
    std::string dump() const;  // every row, numbered, for failure messages
    bool operator==(const screen_rows&) const = default;

private:
    std::vector<std::u32string> rows_;
};

// The escape sequences of one row of screen_with_colours(), without its
// text: rows drawn in the same colours have the same signature.
std::string colour_signature(const std::string& coloured_screen, int row);

// The bottom row, where the program describes what is highlighted.
inline std::string description_row(const screen_rows& s) { return s.text(24, 0, 80); }

class tmux_session {
public:
    // Starts ZOREDIT_BINARY with args in dir. The program runs under a
    // small shell that records the terminal settings before and after it,
    // prints "zoredit-exit STATUS" when it ends and then stays.
    tmux_session(const std::filesystem::path& dir, const std::vector<std::string>& args,
                 const session_options& options = {});
    ~tmux_session();
    tmux_session(const tmux_session&) = delete;
    tmux_session& operator=(const tmux_session&) = delete;

    // Keys by tmux name: "Down", "Enter", "Escape", "F10", "BTab", "C-c", "q".
    void send_keys(std::initializer_list<std::string_view> keys);
    // Text typed as it is.
    void type(std::string_view text);
    // What a terminal sends for the mouse (X10 encoding, through send-keys
    // -H): a click of the left button at a screen position (press and
    // release), or a turn of the wheel there.
    enum class mouse : std::uint8_t { click, wheel_up, wheel_down };
    void send_mouse(mouse what, int row, int col);
    // Bytes as a terminal sends them (escape sequences, Alt with a key).
    void send_bytes(std::string_view bytes);
    void resize(int cols, int rows);

    screen_rows screen() const;
    // The screen with its colours as terminal escape sequences.
    std::string screen_with_colours() const;

    // Waits until the screen satisfies the predicate; false on timeout.
    bool wait_for(const std::function<bool(const screen_rows&)>& ready,
                  std::chrono::milliseconds timeout = 10s) const;
    bool wait_for_text(std::string_view text, std::chrono::milliseconds timeout = 10s) const;
    // Waits until the screen row holds the text at the column; a failure
    // says what was awaited and shows the screen.
    ::testing::AssertionResult wait_for_text_at(int row, int col, std::string_view text) const;
    // Waits until the program has ended and returns its exit status as the
    // shell reports it (128 + n after signal n).
    std::optional<int> wait_for_exit(std::chrono::milliseconds timeout = 10s) const;
    // Whether the terminal settings after the program equal those before.
    bool terminal_settings_restored() const;
    // A tmux format about the pane, e.g. "#{alternate_on}" (1 while a
    // program uses the alternate screen) or "#{cursor_flag}" (1 when the
    // cursor is visible).
    std::string pane_format(std::string_view format) const;
    // The process id of the program (the pane's shell's child); 0 if none.
    int program_pid() const;

private:
    std::vector<std::string> tmux_args(std::initializer_list<std::string_view> args) const;
    std::string tmux(std::initializer_list<std::string_view> args) const;

    std::string socket_;
    temp_folder work_;
};

}  // namespace zor::e2e
