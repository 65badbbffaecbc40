#pragma once
// The Windows console's input events turned into the bytes an xterm sends
// for the same key or mouse button, so that the one key decoder of the
// screen layer reads both systems' terminals alike. Pure: the events come
// as plain values (the console's own numbers, named here so that this
// compiles and is tested on every system), the bytes go out as a string.

#include <cstdint>
#include <string>

namespace zor {

// The virtual-key codes the translation looks at (winuser.h's VK_ values).
namespace virtual_key {
inline constexpr std::uint16_t back = 0x08;
inline constexpr std::uint16_t tab = 0x09;
inline constexpr std::uint16_t clear = 0x0C;  // keypad 5 without Num Lock
inline constexpr std::uint16_t enter = 0x0D;
inline constexpr std::uint16_t alt = 0x12;  // VK_MENU
inline constexpr std::uint16_t escape = 0x1B;
inline constexpr std::uint16_t page_up = 0x21;    // VK_PRIOR
inline constexpr std::uint16_t page_down = 0x22;  // VK_NEXT
inline constexpr std::uint16_t end = 0x23;
inline constexpr std::uint16_t home = 0x24;
inline constexpr std::uint16_t left = 0x25;
inline constexpr std::uint16_t up = 0x26;
inline constexpr std::uint16_t right = 0x27;
inline constexpr std::uint16_t down = 0x28;
inline constexpr std::uint16_t insert = 0x2D;
inline constexpr std::uint16_t del = 0x2E;
inline constexpr std::uint16_t digit_0 = 0x30;   // to 0x39, as the digits
inline constexpr std::uint16_t letter_a = 0x41;  // to 0x5A, as the capitals
inline constexpr std::uint16_t f1 = 0x70;        // to F24 at 0x87
}  // namespace virtual_key

// The console's dwControlKeyState bits the translation looks at.
namespace control_key {
inline constexpr std::uint32_t right_alt = 0x0001;
inline constexpr std::uint32_t left_alt = 0x0002;
inline constexpr std::uint32_t right_ctrl = 0x0004;
inline constexpr std::uint32_t left_ctrl = 0x0008;
inline constexpr std::uint32_t shift = 0x0010;
inline constexpr std::uint32_t caps_lock = 0x0080;
}  // namespace control_key

// The console's mouse button bits (the low word of dwButtonState) and
// event flags.
namespace mouse_state {
inline constexpr std::uint32_t left_button = 0x0001;
inline constexpr std::uint32_t right_button = 0x0002;
inline constexpr std::uint32_t middle_button = 0x0004;
inline constexpr std::uint32_t moved = 0x0001;
inline constexpr std::uint32_t double_click = 0x0002;
inline constexpr std::uint32_t wheeled = 0x0004;
inline constexpr std::uint32_t wheeled_sideways = 0x0008;
}  // namespace mouse_state

// A KEY_EVENT_RECORD's fields.
struct console_key_event {
    bool key_down = true;
    std::uint16_t repeat_count = 1;
    std::uint16_t virtual_key = 0;
    char16_t character = 0;  // UTF-16: a character beyond it comes in two events
    std::uint32_t control_keys = 0;
};

// A MOUSE_EVENT_RECORD's fields, the position counted from the top left
// of the console's window (not of its buffer), from 0.
struct console_mouse_event {
    int row = 0;
    int col = 0;
    std::uint32_t button_state = 0;  // the high word: the wheel's turn, signed
    std::uint32_t control_keys = 0;
    std::uint32_t event_flags = 0;
};

// Keeps what one event leaves for the next: the first half of a character
// beyond UTF-16's first plane, and the buttons held down.
class console_input_translator {
public:
    // The bytes for a key: nothing for a release, a key alone like Shift,
    // or a key no terminal sends anything for.
    std::string translate(const console_key_event& key);
    // SGR mouse reports (ESC [ < button ; column ; row M, m when released)
    // for each button pressed or released and for the wheel; nothing for
    // a move.
    std::string translate(const console_mouse_event& mouse);
    // Forgets a half character (typeahead thrown away).
    void clear_pending();

private:
    // A key's bytes, once.
    std::string key_bytes(const console_key_event& key);
    std::string encode_character(char16_t unit);

    char16_t high_surrogate_ = 0;
    std::uint32_t buttons_held_ = 0;
};

}  // namespace zor
