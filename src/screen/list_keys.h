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
inline constexpr auto list_keys = with_list_moves(std::array<key_binding<list_action>, 4>{{
    {key_code::enter, list_action::open},
    {key_code::del, list_action::remove},
    {key_code::escape, list_action::leave},
    {key_code::f1, list_action::help},
}});

}  // namespace zor::screen
