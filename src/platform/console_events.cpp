#include "platform/console_events.h"

#include <algorithm>
#include <array>

#include "base/utf8_encode.h"

namespace zor {
namespace {

constexpr char esc = '\x1b';

// How xterm sends a key of the cursor and editing pads or a function key:
// "ESC [ final" (or "ESC O final" for F1 to F4), and with modifiers
// "ESC [ 1 ; m final"; or "ESC [ number ~", with modifiers
// "ESC [ number ; m ~".
struct function_key {
    std::uint16_t virtual_key;
    char final;      // '~' when number says which key
    int number = 0;  // for the '~' keys
    bool ss3 = false;
};

constexpr std::array<function_key, 23> function_keys{{
    {virtual_key::up, 'A'},
    {virtual_key::down, 'B'},
    {virtual_key::right, 'C'},
    {virtual_key::left, 'D'},
    {virtual_key::home, 'H'},
    {virtual_key::end, 'F'},
    {virtual_key::clear, 'E'},
    {virtual_key::insert, '~', 2},
    {virtual_key::del, '~', 3},
    {virtual_key::page_up, '~', 5},
    {virtual_key::page_down, '~', 6},
    {virtual_key::f1, 'P', 0, true},
    {virtual_key::f1 + 1, 'Q', 0, true},
    {virtual_key::f1 + 2, 'R', 0, true},
    {virtual_key::f1 + 3, 'S', 0, true},
    {virtual_key::f1 + 4, '~', 15},
    {virtual_key::f1 + 5, '~', 17},
    {virtual_key::f1 + 6, '~', 18},
    {virtual_key::f1 + 7, '~', 19},
    {virtual_key::f1 + 8, '~', 20},
    {virtual_key::f1 + 9, '~', 21},
    {virtual_key::f1 + 10, '~', 23},
    {virtual_key::f1 + 11, '~', 24},
}};

struct modifiers {
    bool shift = false;
    bool alt = false;
    bool ctrl = false;

    // xterm's modifier parameter: 1, plus 1 for Shift, 2 for Alt, 4 for Ctrl.
    int parameter() const { return 1 + (shift ? 1 : 0) + (alt ? 2 : 0) + (ctrl ? 4 : 0); }
};

modifiers modifiers_of(std::uint32_t control_keys) {
    return {(control_keys & control_key::shift) != 0,
            (control_keys & (control_key::left_alt | control_key::right_alt)) != 0,
            (control_keys & (control_key::left_ctrl | control_key::right_ctrl)) != 0};
}

std::string function_key_bytes(const function_key& key, modifiers held) {
    const int parameter = held.parameter();
    std::string bytes{esc};
    if (key.final == '~') {
        bytes += '[' + std::to_string(key.number);
        if (parameter > 1) bytes += ';' + std::to_string(parameter);
    } else if (parameter > 1) {
        bytes += "[1;" + std::to_string(parameter);
    } else {
        bytes += key.ss3 ? 'O' : '[';
    }
    return bytes + key.final;
}

bool is_letter(std::uint16_t key) {
    return key >= virtual_key::letter_a && key < virtual_key::letter_a + 26;
}
bool is_digit(std::uint16_t key) {
    return key >= virtual_key::digit_0 && key < virtual_key::digit_0 + 10;
}

// The character a letter or digit key types, for a console that gives
// none with Alt (wine).
char16_t character_of_key(std::uint16_t key, std::uint32_t control_keys) {
    if (is_digit(key)) return key;
    const bool capital = ((control_keys & control_key::shift) != 0) !=
                         ((control_keys & control_key::caps_lock) != 0);
    return capital ? key : static_cast<char16_t>(key - virtual_key::letter_a + 'a');
}

}  // namespace

std::string console_input_translator::encode_character(char16_t unit) {
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        high_surrogate_ = unit;
        return {};
    }
    char32_t code = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (high_surrogate_ == 0) return {};  // its first half was lost
        code = 0x10000 + ((char32_t{high_surrogate_} - 0xD800) << 10) + (unit - 0xDC00);
    }
    high_surrogate_ = 0;
    std::string bytes;
    append_utf8(bytes, code);
    return bytes;
}

std::string console_input_translator::translate(const console_key_event& key) {
    if (!key.key_down) {
        // Alt held while digits are typed on the keypad makes a character,
        // which comes with Alt's release.
        if (key.virtual_key == virtual_key::alt && key.character != 0)
            return encode_character(key.character);
        return {};
    }
    const std::string bytes = key_bytes(key);
    std::string repeated;
    for (int i = 0; i < std::max<int>(1, key.repeat_count); ++i) repeated += bytes;
    return repeated;
}

std::string console_input_translator::key_bytes(const console_key_event& key) {
    const modifiers held = modifiers_of(key.control_keys);
    std::string bytes;
    const auto* found =
        std::find_if(function_keys.begin(), function_keys.end(),
                     [&key](const function_key& f) { return f.virtual_key == key.virtual_key; });
    if (found != function_keys.end()) {
        bytes = function_key_bytes(*found, held);
    } else if (key.virtual_key == virtual_key::escape) {
        // By its key, not its character: wine gives Escape none.
        bytes = std::string{esc};
    } else if (key.virtual_key == virtual_key::tab && held.shift) {
        bytes = "\x1b[Z";
    } else if (key.virtual_key == virtual_key::back) {
        bytes = held.ctrl ? "\x08" : "\x7f";
        if (held.alt) bytes.insert(bytes.begin(), esc);
    } else if (key.virtual_key == virtual_key::enter) {
        bytes = held.alt ? "\x1b\r" : "\r";
    } else {
        char16_t unit = key.character;
        const bool printable = unit >= 0x20 && unit != 0x7F;
        // AltGr comes as Ctrl and right Alt together, with the character
        // it makes on this keyboard: that character is what was typed.
        const bool alt_gr = held.ctrl && held.alt && printable;
        if (held.ctrl && !alt_gr && is_letter(key.virtual_key)) {
            unit = static_cast<char16_t>(key.virtual_key - virtual_key::letter_a + 1);
        } else if (unit == 0 && held.alt &&
                   (is_letter(key.virtual_key) || is_digit(key.virtual_key))) {
            unit = character_of_key(key.virtual_key, key.control_keys);
        }
        if (unit == 0) return {};  // Shift, Ctrl, Alt alone; keys no terminal sends
        bytes = encode_character(unit);
        if (held.alt && !alt_gr && !bytes.empty()) bytes.insert(bytes.begin(), esc);
    }
    return bytes;
}

std::string console_input_translator::translate(const console_mouse_event& mouse) {
    const std::uint32_t held_before = buttons_held_;
    if ((mouse.event_flags & (mouse_state::wheeled | mouse_state::wheeled_sideways)) == 0)
        buttons_held_ = mouse.button_state & 0xFFFF;
    if (mouse.row < 0 || mouse.col < 0) return {};
    const modifiers held = modifiers_of(mouse.control_keys);
    const int modifier_bits = (held.shift ? 4 : 0) + (held.alt ? 8 : 0) + (held.ctrl ? 16 : 0);
    const auto report = [&](int button, bool press) {
        return "\x1b[<" + std::to_string(button + modifier_bits) + ';' +
               std::to_string(mouse.col + 1) + ';' + std::to_string(mouse.row + 1) +
               (press ? 'M' : 'm');
    };
    if ((mouse.event_flags & (mouse_state::wheeled | mouse_state::wheeled_sideways)) != 0) {
        // The turn is the high word, signed: above 0 away from the user
        // (or to the right).
        const auto turn = static_cast<std::int16_t>(mouse.button_state >> 16);
        const bool sideways = (mouse.event_flags & mouse_state::wheeled_sideways) != 0;
        return report((sideways ? 66 : 64) + (turn > 0 ? 0 : 1), true);
    }
    // xterm's numbers: left 0, middle 1, right 2.
    struct button {
        std::uint32_t bit;
        int number;
    };
    constexpr std::array<button, 3> buttons{{{mouse_state::left_button, 0},
                                             {mouse_state::middle_button, 1},
                                             {mouse_state::right_button, 2}}};
    std::string bytes;
    for (const button& b : buttons) {
        const bool down = (mouse.button_state & b.bit) != 0;
        const bool was_down = (held_before & b.bit) != 0;
        if (down != was_down) bytes += report(b.number, down);
    }
    return bytes;
}

void console_input_translator::clear_pending() { high_surrogate_ = 0; }

}  // namespace zor
