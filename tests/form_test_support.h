#pragma once
// A form surface that draws into a grid of characters, and a key source
// that plays a script, so whole forms can run without a terminal.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screen/form_surface.h"
#include "screen/keys.h"

namespace zor::screen::testing {

class grid_surface : public form_surface {
public:
    static constexpr std::size_t rows = 25;
    static constexpr std::size_t cols = 80;

    grid_surface()
        : grid_(rows, std::string(cols, ' ')),
          roles_(rows, std::vector<form_role>(cols, form_role::form)) {}

    void put_text(std::size_t row, std::size_t col, std::string_view text,
                  form_role role) override {
        if (row >= rows || col + text.size() > cols)
            throw std::out_of_range("text outside the screen");
        if (list_open_) throw std::logic_error("form drawn while its choice list is open");
        grid_[row].replace(col, text.size(), text);
        for (std::size_t i = 0; i < text.size(); ++i) roles_[row][col + i] = role;
    }
    void set_cursor(std::size_t row, std::size_t col) override {
        cursor_row = row;
        cursor_col = col;
    }
    void show_description(std::string_view text, description_kind kind) override {
        description.assign(text);
        description_kind_shown = kind;
    }
    void beep() override { ++beeps; }
    void open_choice_list(const screen_box& box) override {
        if (list_open_) throw std::logic_error("second choice list");
        list_open_ = true;
        list_box = box;
        saved_ = grid_;
        for (int r = box.row; r < box.row + box.height; ++r) {
            bool edge = r == box.row || r + 1 == box.row + box.height;
            for (int c = box.col; c < box.col + box.width; ++c) {
                bool side = c == box.col || c + 1 == box.col + box.width;
                grid_.at(static_cast<std::size_t>(r)).at(static_cast<std::size_t>(c)) =
                    edge && side ? '+'
                    : edge       ? '-'
                    : side       ? '|'
                                 : ' ';
            }
        }
    }
    void put_choice_row(std::size_t row, std::string_view text, bool selected) override {
        if (!list_open_) throw std::logic_error("choice row without a list");
        if (row + 2 >= static_cast<std::size_t>(list_box.height) ||
            text.size() + 2 > static_cast<std::size_t>(list_box.width))
            throw std::out_of_range("row outside list");
        grid_.at(static_cast<std::size_t>(list_box.row) + 1 + row)
            .replace(static_cast<std::size_t>(list_box.col) + 1, text.size(), text);
        if (selected) selected_row = row;
    }
    void close_choice_list() override {
        if (!list_open_) throw std::logic_error("no choice list to close");
        list_open_ = false;
        grid_ = saved_;
    }
    void show_position(std::string_view text) override { position.assign(text); }
    screen_geometry screen_size() const override { return shape; }

    std::string line(std::size_t row) const { return grid_.at(row); }
    std::string text_at(std::size_t row, std::size_t col, std::size_t len) const {
        return grid_.at(row).substr(col, len);
    }
    form_role role_at(std::size_t row, std::size_t col) const { return roles_.at(row).at(col); }
    bool list_open() const { return list_open_; }

    screen_geometry shape;  // what the form is told the screen is (at most 25 rows here)
    std::size_t beeps = 0;
    std::size_t cursor_row = 0;
    std::size_t cursor_col = 0;
    std::string description;
    std::string position;  // what the bottom border shows at its right end
    description_kind description_kind_shown = description_kind::help;
    screen_box list_box;
    std::size_t selected_row = 0;

private:
    std::vector<std::string> grid_;
    std::vector<std::vector<form_role>> roles_;
    std::vector<std::string> saved_;
    bool list_open_ = false;
};

// The forms' test table: a record list of items, each a display-only
// name, two numbers and a word.
struct item_rec {
    std::array<char, 9> name{};
    std::int16_t a = 0;
    std::int16_t b = 0;
    std::array<char, 7> word{};
};
constexpr std::size_t item_count = 30;
constexpr std::size_t name_field = 0, a_field = 1, b_field = 2, word_field = 3;

inline key_event ch(char c) { return key_event::character(static_cast<unsigned char>(c)); }
inline key_event key(key_code code) { return key_event::of(code); }

// Plays a script of keys. A script that runs out throws, so a screen that
// reads more keys than a test meant fails the test instead of hanging it.
class scripted_keys : public key_source {
public:
    scripted_keys() = default;
    scripted_keys(std::initializer_list<key_event> keys) : keys_(keys) {}
    explicit scripted_keys(const std::vector<key_event>& keys) : keys_(keys.begin(), keys.end()) {}

    void add(key_event key) { keys_.push_back(key); }
    void add_text(std::string_view text) {
        for (char c : text) keys_.push_back(key_event::character(static_cast<unsigned char>(c)));
    }
    key_event read_key() override {
        if (keys_.empty())
            throw std::runtime_error("the screen read more keys than the script holds");
        if (on_read) on_read(keys_.size());
        key_event key = keys_.front();
        keys_.pop_front();
        return key;
    }
    bool empty() const { return keys_.empty(); }
    std::size_t left() const { return keys_.size(); }

    // Called before each key is handed out, with the number of keys left,
    // so a test can look at the screen while it waits.
    std::function<void(std::size_t keys_left)> on_read;

private:
    std::deque<key_event> keys_;
};

}  // namespace zor::screen::testing
