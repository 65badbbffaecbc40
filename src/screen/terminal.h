#pragma once
// The one owner of the terminal. A terminal_session starts curses and the
// signal handlers and gives everything back when it ends; the handlers
// give the terminal back on SIGTERM, SIGHUP and crashes too. Ctrl-C is a
// key (key_code::interrupt): the program decides what it means.
//
// The program draws on a screen of 80 columns and as many rows as the
// terminal has (screen_geometry.h). A terminal smaller than 80x24 is asked
// to grow: the size request stands in for the screen until it has, and the
// keys typed meanwhile are for the request (whoever reads them decides
// what they mean). Rows and columns given to the screen layer count on
// the program's screen: the layer moves them by the screen's origin column
// on the terminal, and the mouse's columns back.

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "screen/keys.h"
#include "screen/screen_geometry.h"

namespace zor::screen {

// The one-line request shown while the terminal is too small.
std::string size_request_text(terminal_size size);

enum class terminal_kind {
    real,      // the process's own terminal
    headless,  // a screen drawn into nothing, for tests: 80x25 unless asked otherwise
    // As headless, drawn as cells sent as VT sequences (as where there is
    // no curses), kept for tests (screen_text.h).
    cells,
};

class terminal_session {
public:
    // Starts the terminal, with the size request up if it is too small
    // (real terminals only). Throws std::runtime_error when the terminal cannot be used at all.
    // A headless terminal has the given size.
    explicit terminal_session(terminal_kind kind = terminal_kind::real,
                              terminal_size headless_size = {standard_screen_rows, screen_cols});
    ~terminal_session();
    terminal_session(const terminal_session&) = delete;
    terminal_session& operator=(const terminal_session&) = delete;

private:
    void stop();
};

bool terminal_started();

// Thrown where keys are read when the user leaves from a screen that has
// no Quit of its own (the size request), or by whoever handles Ctrl-C.
// The run ends as after Quit; leaving at the size request is an early
// stop, since the editor never got to do its work.
struct leave_program {
    bool early_stop = false;
};

// The terminal cannot be drawn on: curses knows no terminal of TERM's name,
// or that terminal cannot move its cursor. term: TERM's value, none when it
// is not set.
struct unusable_terminal : std::exception {
    std::optional<std::string> term;
    explicit unusable_terminal(std::optional<std::string> name) : term(std::move(name)) {}
    const char* what() const noexcept override { return "unusable terminal"; }
};

// The name and version of the curses library the program runs on (or
// that it runs on none).
std::string curses_library_version();

// Composes every window (back to front) and brings the terminal up to
// date. The only way drawing reaches the terminal.
void update_screen();

// Draws the whole screen again from the windows, after something outside
// the program (a resize, another process) spoiled the terminal.
void repaint_screen();

// Blanks the backdrop: everything drawn outside windows.
void clear_screen();

void set_cursor_visible(bool visible);
// Where the cursor stands after the next update_screen.
void place_cursor(int row, int col);

// The terminal's bell (or flash, where it has no bell).
void sound_bell();

// The next key from the terminal, waiting for it. Escape sequences are read
// whole (key_decoder.h). A change of size, and the return from Ctrl-Z, come
// back as key_code::resize after the screen has been drawn again for the
// terminal's size; Ctrl-C comes back as key_code::interrupt.
key_event read_terminal_key();

// Throws away every key typed and not yet read: a question is answered
// only by a key pressed after it appeared.
void discard_typeahead();

// After a resize or a return from Ctrl-Z: takes the terminal's real size
// and draws everything for it, or the size request while it is too small.
void redraw_for_terminal_size();

// The screen the program draws on now.
screen_geometry current_screen();

// Lays something out anew each time the screen changes size, after the
// terminal has taken its new size and before the key that tells of it is
// read. Registered for as long as the object lives.
class screen_change_hook {
public:
    explicit screen_change_hook(std::function<void()> lay_out_again);
    ~screen_change_hook();
    screen_change_hook(const screen_change_hook&) = delete;
    screen_change_hook& operator=(const screen_change_hook&) = delete;

    void lay_out_again() const { lay_out_again_(); }

private:
    std::function<void()> lay_out_again_;
};

// Whether the size request is up: the terminal is too small.
bool terminal_too_small();

// Draws the size request again, with the question whether to leave without
// saving under it, or with how to leave. Nothing while it is not up.
void show_size_request(bool asking);

}  // namespace zor::screen
