#pragma once
// Typed key events: the only form in which keys travel above the terminal.

#include <cstdint>
#include <functional>

namespace zor::screen {

enum class key_code : std::uint8_t {
    character,  // ch holds the character
    enter,
    escape,
    tab,
    back_tab,
    up,
    down,
    left,
    right,
    page_up,
    page_down,
    home,
    end,
    backspace,
    del,
    ctrl_home,
    ctrl_end,
    // Control keys: one byte, which every terminal sends as it is and which
    // no terminal takes for itself in the mode the program reads keys in
    // (unlike Ctrl-C, Ctrl-Z, Ctrl-S and Ctrl-Q).
    ctrl_e,
    ctrl_f,
    ctrl_r,
    ctrl_u,
    f1,
    f2,
    f3,
    f10,
    resize,
    interrupt,  // Ctrl-C
    click,      // the left mouse button, at row and col
    wheel_up,   // the mouse wheel, turned away from the user
    wheel_down,
    other,  // any other function or extended key
};

struct key_event {
    key_code code = key_code::other;
    char32_t ch = 0;
    // Where a click or the wheel happened, in screen positions.
    int row = -1;
    int col = -1;

    static key_event of(key_code c) { return {c, 0, -1, -1}; }
    static key_event character(char32_t c) { return {key_code::character, c, -1, -1}; }
    static key_event mouse(key_code c, int row, int col) { return {c, 0, row, col}; }
    bool is_mouse() const {
        return code == key_code::click || code == key_code::wheel_up ||
               code == key_code::wheel_down;
    }
    bool operator==(const key_event&) const = default;
};

// Where keys come from: the terminal at run time, a script in tests.
class key_source {
public:
    virtual ~key_source() = default;
    virtual key_event read_key() = 0;
    // Called when a question has appeared: the keys typed before it answer
    // nothing. A script's keys are all typed after.
    virtual void discard_typeahead() {}
    // A form that starts reading from this source tells how to ask it for
    // unsaved edits, and an empty function when it ends; the source gives
    // back the one it held before. A source whose key may end the run
    // (Ctrl-C) asks it before leaving.
    virtual std::function<bool()> watch_form_edits(std::function<bool()> edited) {
        (void)edited;
        return {};
    }
};

}  // namespace zor::screen
