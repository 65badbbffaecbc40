#pragma once
// The keys of a list of lines to act on (line_list.h); its help box
// (help_keys.h) names them from this table.

#include <array>
#include <cstdint>

#include "screen/form_choice_list.h"
#include "screen/keymap.h"

namespace zor::screen {

enum class list_action : std::uint8_t {
    previous,
    next,
    page_back,
    page_on,
    first,
    last,
    open,    // go to what the line stands for
    remove,  // take back what the line stands for
    leave,
    help,
};
static_assert(starts_with_list_moves<list_action>());
inline constexpr std::array<key_binding<list_action>, 10> list_keys{{
    {key_code::up, list_action::previous},
    {key_code::down, list_action::next},
    {key_code::page_up, list_action::page_back},
    {key_code::page_down, list_action::page_on},
    {key_code::home, list_action::first},
    {key_code::end, list_action::last},
    {key_code::enter, list_action::open},
    {key_code::del, list_action::remove},
    {key_code::escape, list_action::leave},
    {key_code::f1, list_action::help},
}};

}  // namespace zor::screen
