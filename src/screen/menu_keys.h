#pragma once
// The keys of a vertical menu (menu.h); the help box (help_keys.h) names
// them from this table too.

#include <array>
#include <cstdint>

#include "screen/keymap.h"

namespace zor::screen {

// The keys of the menu besides the letters, which choose the item they
// begin, and a click, which chooses the item under the mouse.
enum class menu_action : std::uint8_t { previous, next, first, last, choose };
inline constexpr std::array<key_binding<menu_action>, 5> menu_keys{{
    {key_code::up, menu_action::previous},
    {key_code::down, menu_action::next},
    {key_code::home, menu_action::first},
    {key_code::end, menu_action::last},
    {key_code::enter, menu_action::choose},
}};

}  // namespace zor::screen
