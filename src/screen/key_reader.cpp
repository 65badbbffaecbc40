#include "screen/key_reader.h"

#include <stdexcept>

#include "screen/terminal.h"
#include "screen/terminal_curses.h"

namespace zor::screen {
namespace {

key_event translate_character(unsigned value) {
    switch (value) {
        case '\r':
        case '\n':
            return key_event::of(key_code::enter);
        case 27:
            return key_event::of(key_code::escape);
        case '\t':
            return key_event::of(key_code::tab);
        case 8:
        case 127:
            return key_event::of(key_code::backspace);
        default:
            break;
    }
    if (value < 0x20) return key_event::of(key_code::other);  // other control keys
    return key_event::character(static_cast<char32_t>(value));
}

key_code translate_function_key(unsigned value) {
    switch (static_cast<int>(value)) {
        case KEY_UP:
            return key_code::up;
        case KEY_DOWN:
            return key_code::down;
        case KEY_LEFT:
            return key_code::left;
        case KEY_RIGHT:
            return key_code::right;
        case KEY_PPAGE:
            return key_code::page_up;
        case KEY_NPAGE:
            return key_code::page_down;
        case KEY_HOME:
        case KEY_FIND:
            return key_code::home;  // some terminals send Find for Home
        case KEY_END:
        case KEY_SELECT:
            return key_code::end;  // ... and Select for End
        case KEY_BTAB:
            return key_code::back_tab;
        case KEY_ENTER:
            return key_code::enter;
        case KEY_BACKSPACE:
            return key_code::backspace;
        case KEY_DC:
            return key_code::del;
        case KEY_IC:
            return key_code::insert;
        case KEY_RESIZE:
            return key_code::resize;
        default:
            break;
    }
    const int code = static_cast<int>(value);
    if (code != 0 && code == ctrl_home_key()) return key_code::ctrl_home;
    if (code != 0 && code == ctrl_end_key()) return key_code::ctrl_end;
    if (value == static_cast<unsigned>(KEY_F(1))) return key_code::f1;
    if (value == static_cast<unsigned>(KEY_F(2))) return key_code::f2;
    if (value == static_cast<unsigned>(KEY_F(10))) return key_code::f10;
    return key_code::other;
}

// A press of the left button is a click; buttons 4 and 5 are the wheel.
// Everything else the mouse does is no key.
key_event translate_mouse() {
    MEVENT event{};
    if (getmouse(&event) != OK) return key_event::of(key_code::other);
    if ((event.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) != 0)
        return key_event::mouse(key_code::click, event.y, event.x);
    if ((event.bstate & BUTTON4_PRESSED) != 0)
        return key_event::mouse(key_code::wheel_up, event.y, event.x);
#ifdef BUTTON5_PRESSED
    if ((event.bstate & BUTTON5_PRESSED) != 0)
        return key_event::mouse(key_code::wheel_down, event.y, event.x);
#endif
    return key_event::of(key_code::other);
}

}  // namespace

key_event translate_curses_key(int status, unsigned value) {
    if (status == KEY_CODE_YES && value == static_cast<unsigned>(KEY_MOUSE))
        return translate_mouse();
    if (status == KEY_CODE_YES) return key_event::of(translate_function_key(value));
    return translate_character(value);
}

key_event terminal_keys::read_key() {
    if (!terminal_started()) throw std::logic_error("keys read without a terminal");
    for (;;) {
        wint_t value = 0;
        const int status = wget_wch(key_window(), &value);
        if (status != ERR) return translate_curses_key(status, static_cast<unsigned>(value));
        switch (wait_for_input()) {
            case input_wake::resized:
                return key_event::of(key_code::resize);
            case input_wake::interrupted:
                return key_event::of(key_code::interrupt);
            case input_wake::key:
                break;
        }
    }
}

}  // namespace zor::screen
