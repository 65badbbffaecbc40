#pragma once
// The records a form has on screen and the text of their fields. Only these
// rows are read from the storage; edits stay here until the form keeps them
// or their row is about to scroll off, so ESC has nothing to undo.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "screen/form_field.h"

namespace zor::screen {

struct field_state {
    std::string text;      // always exactly the field's width
    bool changed = false;  // for the storage: edited since drawn, or put back over another value
    bool passed = false;   // passed its check since drawn or since last edited
    bool fits = true;      // false: a number too wide for the field, shown as '*'
    std::int16_t unfit_value = 0;  // the number the '*' stand for

    // What an edit starts from: the '*' of a number that does not fit are
    // not a value, so they go first.
    std::string text_to_edit() const;
    // Takes an edited text: the field is changed and owes its check again.
    void take_edit(std::string edited);
};

// A field's state as `from` (its binding, or the value on disk) holds it
// for `record`: unchanged, its check still to pass.
field_state load_field(const form_field& field, const field_binding& from, std::size_t record);

// Records [first, end); empty when end <= first.
struct record_range {
    std::size_t first = 0;
    std::size_t end = 0;
};

// Decides whether the records about to leave the screen may go.
using leaving_check = std::function<bool(record_range rows)>;

class form_record_window {
public:
    // Shows records 0 .. visible_rows-1 of record_count, read from `fields`.
    form_record_window(std::span<const form_field> fields, std::size_t record_count,
                       std::size_t visible_rows);

    std::size_t record_count() const { return record_count_; }
    std::size_t top() const { return top_; }
    std::size_t visible() const { return visible_; }
    std::size_t end() const { return top_ + visible_; }
    bool shows(std::size_t record) const { return record >= top_ && record < end(); }

    // A field of a record on screen (throws std::out_of_range otherwise).
    field_state& at(std::size_t record, std::size_t field);
    const field_state& at(std::size_t record, std::size_t field) const;

    // The first record on screen that keeps `record` on it with the least
    // scrolling.
    std::size_t top_for(std::size_t record) const;

    // Makes new_top the first record on screen. The records that leave must
    // pass `check` first, then their changed fields go to the storage; after
    // a refusal nothing has moved and nothing was written.
    bool scroll_to(std::size_t new_top, std::span<const form_field> fields,
                   const leaving_check& check);

    // Shows visible_rows records (as many as there are at most), keeping
    // record `keep` on screen and the records shown before as far as there
    // is room. Records that leave go to the storage as in scroll_to, without
    // a check: only the current field can hold an edit that has not passed
    // its check, and `keep` is its record.
    void show_rows(std::size_t visible_rows, std::size_t keep, std::span<const form_field> fields);

    // Puts a value back into a field of a record on screen (undo, redo,
    // revert): it counts as changed where it differs from what the storage
    // holds now, and then goes there as a typed one would.
    void put_back(std::size_t record, std::size_t field, const form_field& def, field_state value);

    // Writes the changed fields of the records in `rows` to the storage.
    void copy_to_storage(record_range rows, std::span<const form_field> fields) const;

private:
    void move_rows(std::size_t new_top, std::size_t new_visible,
                   std::span<const form_field> fields);
    std::size_t index_of(std::size_t record, std::size_t field) const;

    std::size_t record_count_;
    std::size_t visible_;
    std::size_t fields_per_record_;
    std::size_t top_ = 0;
    std::vector<field_state> states_;  // visible_ rows of fields_per_record_ each
};

}  // namespace zor::screen
