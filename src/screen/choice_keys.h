#pragma once
// The keys of an open F2 choice list (form_choice_popup.h); its help line
// (choice_list_hint) says the main ones in one sentence and its help box
// (help_keys.h) names them all from this table. Typed letters move to the
// first row that starts with them.

#include <array>
#include <cstdint>

#include "screen/form_choice_list.h"
#include "screen/keymap.h"

namespace zor::screen {

enum class choice_action : std::uint8_t {
    previous,
    next,
    page_back,
    page_on,
    first,
    last,
    take,
    dismiss,
    help,
};
inline constexpr auto choice_keys = with_list_moves(std::array<key_binding<choice_action>, 3>{{
    {key_code::enter, choice_action::take},
    {key_code::escape, choice_action::dismiss},
    {key_code::f1, choice_action::help},
}});

}  // namespace zor::screen
