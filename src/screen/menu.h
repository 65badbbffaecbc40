#pragma once
// A vertical menu in a bordered window, sized to its labels with one blank
// column on either side. It moves its highlight, selects by first letter,
// and keeps the description line showing the highlighted item's text.
// What a chosen item does is the caller's business.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "screen/description_line.h"
#include "screen/keys.h"
#include "screen/menu_keys.h"
#include "screen/window.h"

namespace zor::screen {

struct menu_entry {
    std::string label;
    std::string description;
};

// What a key did to the menu.
enum class menu_response {
    ignored,  // not a menu key (ESC among them)
    moved,    // the highlight moved
    chosen,   // run the highlighted item (Enter, or its letter)
    refused,  // a character no label begins with: sound the bell
};

// The item after, or before, `current`, wrapping round.
int item_after(int current, int count);
int item_before(int current, int count);
// The first item after `current` (wrapping, `current` itself last) whose
// label begins with `letter` in either case; -1 when there is none.
int item_starting_with(std::span<const menu_entry> entries, int current, char32_t letter);

struct menu_style {
    border_kind border = border_kind::double_line;
    color_role role = color_role::menu;
    color_role highlight = color_role::menu_highlight;
};

class vertical_menu {
public:
    // help may be null: then no descriptions are shown.
    vertical_menu(int row, int col, std::vector<menu_entry> entries, menu_style style,
                  description_line* help);

    int current() const { return current_; }
    const std::vector<menu_entry>& entries() const { return entries_; }
    // Highlights item index and shows its description.
    void select(int index);
    menu_response handle_key(const key_event& key);
    // Moves the menu's window corner to row, col (the screen changed size).
    void move_to(int row, int col);

    const window& frame() const { return window_; }

private:
    void draw_item(int index);

    std::vector<menu_entry> entries_;
    menu_style style_;
    description_line* help_;
    int label_width_;
    window window_;
    int current_ = 0;
};

}  // namespace zor::screen
