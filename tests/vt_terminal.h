/*
 * Turns a stream of bytes into a grid of characters and looks. feed walks the bytes and hands each
 * one to character or escape, which return the index of the first byte they did not use. escape
 * collects the numbers of a sequence and passes them to set_mode or command, and these change the
 * cursor, the current look or the screen in use, which later characters then pick up. That state
 * lasts from one feed to the next, but a sequence or character split between two calls throws, so
 * each call must be given whole ones.
 */
#pragma once
// A terminal for tests that understands exactly the VT sequences the
// screen's renderer sends (vt_renderer.h) and fails on anything else, so
// the renderer's bytes can be read back as cells. A character written
// past the last column fails too: the renderer never lets the terminal
// wrap.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screen/screen_text.h"

namespace zor::screen::testing {

class vt_terminal {
public:
    vt_terminal(int rows, int cols)
        : rows_(rows), cols_(cols), main_(blank_screen()), alternate_(blank_screen()) {}

    void feed(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte == 0x1B) {
                i = escape(bytes, i);
            } else if (byte == 0x07) {
                ++bells;
                ++i;
            } else if (byte < 0x20 || byte == 0x7F) {
                // Newline, carriage return and tab end up here too, so the cursor can be placed
                // only by a move with row and column.
                throw std::runtime_error("control byte " + std::to_string(byte));
            } else {
                i = character(bytes, i);
            }
        }
    }

    // The bounds check is on the combined index, so keep col below the number of columns: on any
    // row but the last, a larger one reads a cell further down.
    const shown_cell& at(int row, int col) const {
        return screen().at(static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
                           static_cast<std::size_t>(col));
    }
    bool on_alternate_screen() const { return alternate_on_; }
    bool cursor_visible = true;
    int cursor_row = 0;
    int cursor_col = 0;
    int bells = 0;

private:
    std::vector<shown_cell> blank_screen() const {
        return std::vector<shown_cell>(static_cast<std::size_t>(rows_ * cols_), {U" ", {}});
    }
    std::vector<shown_cell>& screen() { return alternate_on_ ? alternate_ : main_; }
    const std::vector<shown_cell>& screen() const { return alternate_on_ ? alternate_ : main_; }

    std::size_t character(std::string_view bytes, std::size_t i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length > bytes.size()) throw std::runtime_error("a character cut short");
        // The mask keeps the payload bits of the first byte. For 0xC3 0xA9 the length is 2 and the
        // mask 0x1F, which leaves 3; shifted by six and joined with 0x29 this gives 0xE9.
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        // The cursor may rest one past the last column after a full row; only writing another
        // character there is an error.
        if (cursor_col >= cols_ || cursor_row >= rows_)
            throw std::runtime_error("a character written past the terminal's edge at row " +
                                     std::to_string(cursor_row));
        screen()[static_cast<std::size_t>(cursor_row * cols_ + cursor_col)] = {std::u32string(1, c),
                                                                               look_};
        ++cursor_col;
        return i + length;
    }

    // ESC [ (?) parameters final
    std::size_t escape(std::string_view bytes, std::size_t i) {
        if (i + 1 >= bytes.size() || bytes[i + 1] != '[')
            throw std::runtime_error("an escape that is not a CSI");
        std::size_t j = i + 2;
        const bool private_mode = j < bytes.size() && bytes[j] == '?';
        if (private_mode) ++j;
        // Starting with one zero makes a left out number read as 0, so ESC[m arrives as a reset,
        // and "10;35" becomes 10 and 35.
        std::vector<int> numbers{0};
        for (; j < bytes.size(); ++j) {
            const char c = bytes[j];
            if (c >= '0' && c <= '9') {
                numbers.back() = numbers.back() * 10 + (c - '0');
            } else if (c == ';') {
                numbers.push_back(0);
            } else {
                break;
            }
        }
        if (j >= bytes.size()) throw std::runtime_error("a CSI cut short");
        const char final_byte = bytes[j];
        if (private_mode)
            set_mode(numbers.at(0), final_byte);
        else
            command(numbers, final_byte);
        return j + 1;
    }

    void set_mode(int mode, char final_byte) {
        if (final_byte != 'h' && final_byte != 'l') throw std::runtime_error("unknown mode set");
        const bool on = final_byte == 'h';
        if (mode == 25) {
            cursor_visible = on;
        } else if (mode == 1049) {
            // Switching on starts from a blank alternate screen. The main one is left alone, so
            // its cells are there again when the mode is switched off; the cursor and look are
            // shared by both.
            if (on) alternate_ = blank_screen();
            alternate_on_ = on;
        } else {
            throw std::runtime_error("unknown mode " + std::to_string(mode));
        }
    }

    void command(const std::vector<int>& numbers, char final_byte) {
        switch (final_byte) {
            case 'H':
                // Both numbers must be written out, and they count from 1, so 10;35 puts the
                // cursor at row 9, column 34.
                if (numbers.size() != 2 || numbers[0] < 1 || numbers[1] < 1)
                    throw std::runtime_error("a cursor move without its row and column");
                cursor_row = numbers[0] - 1;
                cursor_col = numbers[1] - 1;
                return;
            case 'J':
                if (numbers.at(0) != 2) throw std::runtime_error("a partial erase");
                // Erased cells take the current colours but not bold, underline or reverse, and
                // the cursor stays where it is.
                for (shown_cell& cell : screen()) cell = {U" ", {look_.text, look_.fill}};
                return;
            case 'm':
                select_graphic_rendition(numbers);
                return;
            default:
                throw std::runtime_error(std::string("unknown CSI ") + final_byte);
        }
    }

    // The codes apply from left to right, so a 0 clears only what came before it. In
    // 0;38;2;255;255;85;44 the 38 uses up the four numbers after it, giving 0xFFFF55, and the loop
    // goes on at 44, which sets fill 4. Without the skip, the 85 would be read as a code of its
    // own and throw.
    void select_graphic_rendition(const std::vector<int>& numbers) {
        for (std::size_t k = 0; k < numbers.size(); ++k) {
            const int n = numbers[k];
            if (n == 0) {
                look_ = {};
            } else if (n == 1) {
                look_.bold = true;
            } else if (n == 4) {
                look_.underline = true;
            } else if (n == 7) {
                look_.reverse = true;
            } else if (n >= 30 && n <= 37) {
                look_.text = n - 30;
            } else if (n >= 90 && n <= 97) {
                look_.text = n - 90 + 8;
            } else if (n >= 40 && n <= 47) {
                look_.fill = n - 40;
            } else if (n >= 100 && n <= 107) {
                look_.fill = n - 100 + 8;
            } else if ((n == 38 || n == 48) && k + 2 < numbers.size() && numbers[k + 1] == 5) {
                (n == 38 ? look_.text : look_.fill) = numbers[k + 2];
                k += 2;
            } else if ((n == 38 || n == 48) && k + 4 < numbers.size() && numbers[k + 1] == 2) {
                (n == 38 ? look_.text : look_.fill) =
                    (numbers[k + 2] << 16) | (numbers[k + 3] << 8) | numbers[k + 4];
                k += 4;
            } else {
                throw std::runtime_error("unknown SGR " + std::to_string(n));
            }
        }
    }

    // The sizes must stay declared before the two screens, because members are initialised in this
    // order and blank_screen reads both sizes.
    int rows_;
    int cols_;
    std::vector<shown_cell> main_;
    std::vector<shown_cell> alternate_;
    bool alternate_on_ = false;
    cell_look look_;
};

}  // namespace zor::screen::testing
