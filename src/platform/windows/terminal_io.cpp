#include "platform/terminal_io.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "platform/console_events.h"
#include "platform/windows/terminal_wakes.h"

// The console gives events, not bytes: the key and mouse events are turned
// into the bytes an xterm would send (console_events.h) and handed out as
// the terminal's bytes; a change of size wakes the wait.

namespace zor {
namespace {

// The console's numbers are the ones the translation names.
static_assert(virtual_key::back == VK_BACK && virtual_key::tab == VK_TAB &&
              virtual_key::clear == VK_CLEAR && virtual_key::enter == VK_RETURN &&
              virtual_key::alt == VK_MENU && virtual_key::escape == VK_ESCAPE &&
              virtual_key::page_up == VK_PRIOR && virtual_key::page_down == VK_NEXT &&
              virtual_key::end == VK_END && virtual_key::home == VK_HOME &&
              virtual_key::left == VK_LEFT && virtual_key::up == VK_UP &&
              virtual_key::right == VK_RIGHT && virtual_key::down == VK_DOWN &&
              virtual_key::insert == VK_INSERT && virtual_key::del == VK_DELETE &&
              virtual_key::f1 == VK_F1);
static_assert(control_key::right_alt == RIGHT_ALT_PRESSED &&
              control_key::left_alt == LEFT_ALT_PRESSED &&
              control_key::right_ctrl == RIGHT_CTRL_PRESSED &&
              control_key::left_ctrl == LEFT_CTRL_PRESSED && control_key::shift == SHIFT_PRESSED &&
              control_key::caps_lock == CAPSLOCK_ON);
static_assert(mouse_state::left_button == FROM_LEFT_1ST_BUTTON_PRESSED &&
              mouse_state::right_button == RIGHTMOST_BUTTON_PRESSED &&
              mouse_state::middle_button == FROM_LEFT_2ND_BUTTON_PRESSED &&
              mouse_state::moved == MOUSE_MOVED && mouse_state::double_click == DOUBLE_CLICK &&
              mouse_state::wheeled == MOUSE_WHEELED &&
              mouse_state::wheeled_sideways == MOUSE_HWHEELED);

console_input_translator translator;
// Bytes made of events and not handed out yet.
std::string unread;

HANDLE console_input() { return GetStdHandle(STD_INPUT_HANDLE); }

// The console's window within its buffer: sizes and mouse positions are
// counted from it.
bool window_of(SMALL_RECT& window) {
    for (DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        if (GetConsoleScreenBufferInfo(GetStdHandle(which), &info)) {
            window = info.srWindow;
            return true;
        }
    }
    return false;
}

void take_event(const INPUT_RECORD& record) {
    switch (record.EventType) {
        case KEY_EVENT: {
            const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
            unread += translator.translate(console_key_event{
                key.bKeyDown != FALSE, key.wRepeatCount, key.wVirtualKeyCode,
                static_cast<char16_t>(key.uChar.UnicodeChar), key.dwControlKeyState});
            break;
        }
        case MOUSE_EVENT: {
            const MOUSE_EVENT_RECORD& mouse = record.Event.MouseEvent;
            SMALL_RECT window{};
            if (!window_of(window)) break;
            unread += translator.translate(console_mouse_event{
                mouse.dwMousePosition.Y - window.Top, mouse.dwMousePosition.X - window.Left,
                mouse.dwButtonState, mouse.dwControlKeyState, mouse.dwEventFlags});
            break;
        }
        case WINDOW_BUFFER_SIZE_EVENT:
            wake_for_resize();
            break;
        default:
            break;  // focus and menu events
    }
}

// Reads the events waiting, without waiting for more; false when the
// console is gone.
bool take_waiting_events() {
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(console_input(), &waiting)) return false;
    std::array<INPUT_RECORD, 128> records{};
    while (waiting > 0) {
        DWORD count = 0;
        const DWORD asked = std::min<DWORD>(waiting, records.size());
        if (!ReadConsoleInputW(console_input(), records.data(), asked, &count)) return false;
        for (DWORD i = 0; i < count; ++i) take_event(records[i]);
        waiting -= std::min(waiting, count);
        if (count == 0) break;
    }
    return true;
}

bool signaled(HANDLE handle) { return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0; }

// The console reports a change of its buffer's size, not of its window's
// (conhost keeps a tall buffer while only the window grows; wine reports
// nothing): a wait looks at the window this often as well.
constexpr DWORD size_look_ms = 250;
terminal_dimensions size_seen;

bool size_changed() {
    const terminal_dimensions before = size_seen;
    const std::optional<terminal_dimensions> size = ask_terminal_size();
    return size && before.rows > 0 &&
           (size->rows != before.rows || size->columns != before.columns);
}

// Waits for the handles as WaitForMultipleObjects does, looking at the
// window's size between slices; a change sets the wake event (the last
// handle), which ends the wait.
DWORD wait_watching_size(const HANDLE* handles, DWORD count, int timeout_ms) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        DWORD slice = size_look_ms;
        bool last = false;
        if (timeout_ms >= 0) {
            const ULONGLONG passed = GetTickCount64() - start;
            const auto limit = static_cast<ULONGLONG>(timeout_ms);
            const ULONGLONG left = passed >= limit ? 0 : limit - passed;
            last = left <= size_look_ms;
            if (last) slice = static_cast<DWORD>(left);
        }
        const DWORD result = WaitForMultipleObjects(count, handles, FALSE, slice);
        if (result != WAIT_TIMEOUT) return result;
        if (count == 2 && size_changed()) {
            wake_for_resize();
        } else if (last) {
            return WAIT_TIMEOUT;
        }
    }
}

}  // namespace

std::optional<terminal_dimensions> ask_terminal_size() {
    SMALL_RECT window{};
    if (!window_of(window)) return std::nullopt;
    const int rows = window.Bottom - window.Top + 1;
    const int columns = window.Right - window.Left + 1;
    if (rows <= 0 || columns <= 0) return std::nullopt;
    size_seen = {rows, columns};
    return size_seen;
}

bool input_and_output_are_terminal() {
    DWORD mode = 0;
    return GetConsoleMode(console_input(), &mode) &&
           GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode);
}

void discard_terminal_input() {
    FlushConsoleInputBuffer(console_input());
    unread.clear();
    translator.clear_pending();
}

long read_terminal_bytes(char* buffer, std::size_t size) {
    if (unread.empty() && !take_waiting_events()) return -1;
    const std::size_t count = std::min(size, unread.size());
    std::memcpy(buffer, unread.data(), count);
    unread.erase(0, count);
    return static_cast<long>(count);
}

bool write_terminal_bytes(const char* bytes, std::size_t size) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    while (size > 0) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(output, bytes, chunk, &written, nullptr) || written == 0) return false;
        bytes += written;
        size -= written;
    }
    return true;
}

terminal_wait wait_for_terminal(wake_source wake, int timeout_ms) {
    terminal_wait wait;
    if (!unread.empty()) {
        wait.input = true;
        return wait;
    }
    const std::array<HANDLE, 2> handles{console_input(), wake};
    const DWORD count = wake != nullptr ? 2 : 1;
    const DWORD result = wait_watching_size(handles.data(), count, timeout_ms);
    if (result == WAIT_TIMEOUT) {
        wait.timed_out = true;
    } else if (result == WAIT_FAILED) {
        wait.hung_up = true;
    } else {
        // Both may be ready; the wait names only the first.
        wait.input = signaled(handles[0]);
        wait.woken = count == 2 && signaled(handles[1]);
    }
    return wait;
}

}  // namespace zor
