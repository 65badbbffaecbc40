#include "platform/console_modes.h"

#include <windows.h>

#include <atomic>

namespace zor {
namespace {

struct console_state {
    DWORD input_mode = 0;
    DWORD output_mode = 0;
    UINT output_code_page = 0;
};
// Written before taken is set and read only by whoever clears it.
console_state before;
std::atomic<bool> taken{false};

}  // namespace

bool take_console(bool mouse) {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    console_state found;
    if (!GetConsoleMode(input, &found.input_mode) || !GetConsoleMode(output, &found.output_mode))
        return false;
    found.output_code_page = GetConsoleOutputCP();

    const DWORD output_mode = found.output_mode | ENABLE_PROCESSED_OUTPUT |
                              ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN;
    if (!SetConsoleMode(output, output_mode)) return false;
    // No line editing, no echo, and Ctrl-C a key (no processed input).
    // Wine ignores ENABLE_VIRTUAL_TERMINAL_INPUT: keys are read as
    // events and turned into bytes instead (console_events.h). Clicks
    // reach the program only with Quick Edit off, which the extended
    // flags switch; without the mouse they stay as the user set them.
    DWORD input_mode = ENABLE_WINDOW_INPUT;
    if (mouse) {
        input_mode |=
            ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS | (found.input_mode & ENABLE_INSERT_MODE);
    }
    if (!SetConsoleMode(input, input_mode)) {
        SetConsoleMode(output, found.output_mode);
        return false;
    }
    SetConsoleOutputCP(CP_UTF8);
    before = found;
    taken = true;
    return true;
}

void give_console_back() {
    if (!taken.exchange(false)) return;
    SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), before.input_mode | ENABLE_EXTENDED_FLAGS);
    SetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), before.output_mode);
    SetConsoleOutputCP(before.output_code_page);
}

}  // namespace zor
