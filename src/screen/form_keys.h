#pragma once
// The keys of a form while a field is being edited. Typed characters go
// into the field, the mouse and a change of terminal size are the engine's
// own; every other key is in this one table. A character bound here acts
// only in a field that would not take it (/ and n in a number field); in a
// text field it is typed. The status window
// under an editor says the first two in its own words (status_save_hint,
// status_ignore_hint in form_messages.h).

#include <array>
#include <cstdint>

#include "screen/keymap.h"

namespace zor::screen {

enum class form_action : std::uint8_t {
    save,     // ask to leave with the changes
    discard,  // ask to leave without them
    enter,    // next field; on the last one of a form that allows it, save
    next_field,
    previous_field,
    left,   // within the field, then into the field before
    right,  // within the field, then into the next
    up,
    down,
    page_up,
    page_down,
    start_of_field,
    end_key,       // last field of the record, then the last record
    first_record,  // the same field of the first record
    last_record,   // ... and of the last
    erase_before,
    erase_under,
    choices,    // the F2 list
    undo,       // the last change of a field's value in the form
    redo,       // the change undone last
    revert,     // the field back to the value in the file
    help,       // the help box
    find,       // ask for a name, go to the next record whose name holds it
    find_next,  // the next record whose name holds the text found last
};

// Whether the action works on the field the cursor is in (all but the
// ones that work on the whole form).
constexpr bool works_on_field(form_action action) {
    return action != form_action::save && action != form_action::discard &&
           action != form_action::help && action != form_action::undo &&
           action != form_action::redo && action != form_action::find &&
           action != form_action::find_next;
}

inline constexpr std::array<key_binding<form_action>, 25> form_keys{{
    {key_code::f10, form_action::save},
    {key_code::escape, form_action::discard},
    {key_code::enter, form_action::enter},
    {key_code::tab, form_action::next_field},
    {key_code::back_tab, form_action::previous_field},
    {key_code::left, form_action::left},
    {key_code::right, form_action::right},
    {key_code::up, form_action::up},
    {key_code::down, form_action::down},
    {key_code::page_up, form_action::page_up},
    {key_code::page_down, form_action::page_down},
    {key_code::home, form_action::start_of_field},
    {key_code::end, form_action::end_key},
    {key_code::ctrl_home, form_action::first_record},
    {key_code::ctrl_end, form_action::last_record},
    {key_code::backspace, form_action::erase_before},
    {key_code::del, form_action::erase_under},
    {key_code::f2, form_action::choices},
    {key_code::ctrl_u, form_action::undo},
    {key_code::ctrl_r, form_action::redo},
    {key_code::ctrl_e, form_action::revert},
    {key_code::f1, form_action::help},
    {key_code::ctrl_f, form_action::find},
    {key_code::character, form_action::find, U'/'},
    {key_code::character, form_action::find_next, U'n'},
}};

}  // namespace zor::screen
