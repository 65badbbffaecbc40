#pragma once
// The keys of a vertical menu (menu.h); the help box (help_keys.h) names
// them from this table too.

#include <array>
#include <cstdint>

#include "screen/keymap.h"

namespace zor::screen {

// The keys of the menu besides the letters, which choose the item they
// begin, and a click, which chooses the item under the mouse. The menu's
// owner acts on list_changes (the list of what waits to be written); the
// menu itself does nothing with it.
enum class menu_action : std::uint8_t { previous, next, first, last, choose, list_changes };
inline constexpr std::array<key_binding<menu_action>, 6> menu_keys{{
    {key_code::up, menu_action::previous},
    {key_code::down, menu_action::next},
    {key_code::home, menu_action::first},
    {key_code::end, menu_action::last},
    {key_code::enter, menu_action::choose},
    {key_code::f3, menu_action::list_changes},
}};

}  // namespace zor::screen
