#pragma once
// Finding a record by its name: where each name of a form sends the
// cursor, and which name holds a text, in any case, after the current one.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/form_cursor.h"
#include "screen/form_moves.h"

namespace zor::screen {

// A name the form shows (a field the cursor never enters, read through its
// binding, so a name cut short on screen is found by all of it) and the
// field the cursor goes to when it is found.
struct find_place {
    std::string name;
    field_position target;
};

// In a record list, each record's first name field, the cursor going to
// the same field of that record as it is in now. In a plain form, each
// name field with an editable field on its row, the cursor going to the
// one of them whose column is closest to the current field's. Empty when
// the form shows no names.
std::vector<find_place> find_places(const form_shape& shape, field_position current);

// The place the cursor is at: in a record list its record's; in a plain
// form the one on the current field's row. None when no place is.
std::optional<std::size_t> current_place(std::span<const find_place> places,
                                         const form_shape& shape, field_position current);

struct find_hit {
    std::size_t place = 0;
    bool wrapped = false;  // found only by going on from the first place
    bool operator==(const find_hit&) const = default;
};

// The first place after `from` (from the first when none) whose name holds
// text, letters in any case, going on from the first place past the last
// and ending with `from` itself. None for an empty text or no such name.
std::optional<find_hit> find_name(std::span<const find_place> places,
                                  std::optional<std::size_t> from, std::string_view text);

}  // namespace zor::screen
