#pragma once
// Where a form's cursor stands: a field of a record, a column in it, and
// whether it has just arrived there. The first character typed after the
// cursor arrives in a field starts a new value; once the cursor has moved
// within the field, or something went into it, characters type over.

#include <cstddef>

namespace zor::screen {

struct field_position {
    std::size_t record = 0;  // 0 in a plain form
    std::size_t field = 0;
    bool operator==(const field_position&) const = default;
};

class form_cursor {
public:
    form_cursor() = default;
    explicit form_cursor(field_position start) : at_(start) {}

    field_position at() const { return at_; }
    std::size_t column() const { return column_; }
    bool just_entered() const { return just_entered_; }

    // Puts the cursor at `column` of `target`. Arriving in another field is
    // entering it, and so is coming back into the same one after leaving it
    // (`again`); anything else is a move within the field.
    void move_to(field_position target, std::size_t column, bool again = false) {
        just_entered_ = again || target != at_;
        at_ = target;
        column_ = column;
    }

private:
    field_position at_;
    std::size_t column_ = 0;
    bool just_entered_ = true;
};

}  // namespace zor::screen
