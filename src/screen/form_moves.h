#pragma once
// Where the movement keys of a form take the cursor, worked out from the
// form's fields and records alone: no surface, no field texts.

#include <cstddef>
#include <optional>
#include <span>

#include "screen/form_cursor.h"
#include "screen/form_field.h"

namespace zor::screen {

// What movement needs to know of a form.
struct form_shape {
    std::span<const form_field> fields;  // one record's fields
    std::size_t record_count = 1;
    bool record_list = false;  // false: a plain form, fields at their own rows

    bool is_editable(std::size_t field) const { return !fields[field].display_only; }
};

// The next field the cursor may stop in, in field order, record after
// record (direction 1 or -1); with `wrap`, past the last to the first.
// nullopt when there is none; `p` itself when it is the only one.
std::optional<field_position> neighbour(const form_shape& shape, field_position p, int direction,
                                        bool wrap);

// Up and Down: in a record list the same field of the record above or
// below; in a plain form the nearest row above or below with a field the
// cursor may enter, and on it the field whose column is closest.
std::optional<field_position> vertical_neighbour(const form_shape& shape, field_position p,
                                                 int direction);

// PgUp and PgDn in a record list: a page of records away, and the first
// record on screen after the move.
struct page_move {
    field_position target;
    std::size_t top = 0;
    bool operator==(const page_move&) const = default;
};
std::optional<page_move> page_neighbour(const form_shape& shape, field_position p, std::size_t top,
                                        std::size_t visible, int direction);

// End, pressed with the cursor at the end of the text already: in a record
// list the record's last field, then the last record on screen, then the
// last record.
std::optional<field_position> end_key_target(const form_shape& shape, field_position p,
                                             std::size_t last_on_screen);

}  // namespace zor::screen
