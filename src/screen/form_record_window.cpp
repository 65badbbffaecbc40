/*
 * Keeps the field texts of a sliding run of records in one flat vector, row after row, and moves
 * them to and from the fields' bindings. Construction loads the first rows; edits then change a
 * field_state in place and mark it changed. When the run moves, move_rows stores the changed
 * fields of leaving rows, carries staying rows over and loads arriving ones. scroll_to asks its
 * check before that, while show_rows moves without asking.
 */
#include "screen/form_record_window.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <variant>

#include "screen/form_text.h"

namespace zor::screen {

namespace {

field_state load(const form_field& field, std::size_t record) {
    return load_field(field, field.binding, record);
}

void store(const form_field& field, std::size_t record, const field_state& state) {
    // An unchanged field is skipped, so a stored text longer than the field is not overwritten by
    // the cut copy on screen.
    if (!state.changed || field.display_only) return;
    if (const auto* number = std::get_if<number_binding>(&field.binding)) {
        // Stars would parse as 0, so a number that does not fit is written from unfit_value.
        number->set(record, state.fits ? parse_number(state.text) : state.unfit_value);
    } else {
        std::get<text_binding>(field.binding).set(record, state.text);
    }
}

}  // namespace

field_state load_field(const form_field& field, const field_binding& from, std::size_t record) {
    field_state state;
    if (const auto* number = std::get_if<number_binding>(&from)) {
        const std::int16_t value = number->get(record);
        number_text shown = format_number(value, field.width());
        state.text = std::move(shown.text);
        state.fits = shown.fits;
        if (!state.fits) state.unfit_value = value;
    } else {
        state.text = fit_to_width(std::get<text_binding>(from).get(record), field.width());
    }
    return state;
}

std::string field_state::text_to_edit() const {
    return fits ? text : std::string(text.size(), ' ');
}

void field_state::take_edit(std::string edited) {
    text = std::move(edited);
    // From here store parses the new text instead of writing unfit_value.
    fits = true;
    changed = true;
    passed = false;
}

form_record_window::form_record_window(std::span<const form_field> fields, std::size_t record_count,
                                       std::size_t visible_rows)
    : record_count_(record_count),
      visible_(fields.empty() ? 0 : std::min(visible_rows, record_count)),
      fields_per_record_(fields.size()) {
    states_.reserve(visible_ * fields_per_record_);
    for (std::size_t r = 0; r < visible_; ++r) {
        for (const form_field& field : fields) states_.push_back(load(field, r));
    }
}

// With top_ 5 and 3 fields per record, field 2 of record 7 is at (7 - 5) * 3 + 2 = 8. The check
// comes first because record - top_ would wrap around for a record above the window.
std::size_t form_record_window::index_of(std::size_t record, std::size_t field) const {
    if (!shows(record) || field >= fields_per_record_) {
        throw std::out_of_range("field not on screen");
    }
    return (record - top_) * fields_per_record_ + field;
}

field_state& form_record_window::at(std::size_t record, std::size_t field) {
    return states_[index_of(record, field)];
}

const field_state& form_record_window::at(std::size_t record, std::size_t field) const {
    return states_[index_of(record, field)];
}

// With 10 rows from top 5, record 3 gives 3, record 14 keeps 5 and record 20 gives 20 - 10 + 1 =
// 11.
std::size_t form_record_window::top_for(std::size_t record) const {
    if (record < top_) return record;
    if (record >= end()) return record - visible_ + 1;
    return top_;
}

bool form_record_window::scroll_to(std::size_t new_top, std::span<const form_field> fields,
                                   const leaving_check& check) {
    if (new_top == top_) return true;
    const std::size_t new_end = new_top + visible_;
    // Leaving rows lie below the new window, above it, or both (a long jump).
    const record_range above{top_, std::min(end(), new_top)};
    // From top 5 with 10 rows, a move to 8 gives above {5, 8} and below {18, 15}, which is empty;
    // a move to 0 gives above {5, 0}, empty, and below {10, 15}.
    const record_range below{std::max(top_, new_end), end()};
    if (!check(above) || !check(below)) return false;
    move_rows(new_top, visible_, fields);
    return true;
}

void form_record_window::show_rows(std::size_t visible_rows, std::size_t keep,
                                   std::span<const form_field> fields) {
    if (fields_per_record_ == 0) return;
    const std::size_t visible = std::min(visible_rows, record_count_);
    if (visible == visible_ || visible == 0) return;
    // Growing near the last record pulls the top up: 28 records and 20 rows from top 15 start at
    // min(15, 8) = 8.
    std::size_t top = std::min(top_, record_count_ - visible);
    // Makes keep the last row: 6 rows from top 8 with keep 17 start at 12.
    if (keep >= top + visible) top = keep - visible + 1;
    move_rows(top, visible, fields);
}

// Rows that leave go to the storage; rows that stay keep their state;
// rows that come are read from the storage.
void form_record_window::move_rows(std::size_t new_top, std::size_t new_visible,
                                   std::span<const form_field> fields) {
    const std::size_t new_end = new_top + new_visible;
    copy_to_storage({top_, std::min(end(), new_top)}, fields);
    copy_to_storage({std::max(top_, new_end), end()}, fields);

    std::vector<field_state> next;
    next.reserve(new_visible * fields_per_record_);
    for (std::size_t r = new_top; r < new_end; ++r) {
        for (std::size_t f = 0; f < fields_per_record_; ++f) {
            // fields must be the list the window was built with, since fields_per_record_ bounds
            // the index.
            next.push_back(shows(r) ? std::move(at(r, f)) : load(fields[f], r));
        }
    }
    // The members change last, since copy_to_storage, shows and at above still count from the old
    // ones.
    states_ = std::move(next);
    top_ = new_top;
    visible_ = new_visible;
}

void form_record_window::put_back(std::size_t record, std::size_t field, const form_field& def,
                                  field_state value) {
    // The incoming changed flag is ignored and worked out afresh. Two numbers too wide for a field
    // both show stars, so 1234 and 5678 in 3 positions differ by unfit_value alone.
    const field_state stored = load(def, record);
    value.changed = value.text != stored.text || value.fits != stored.fits ||
                    (!value.fits && value.unfit_value != stored.unfit_value);
    at(record, field) = std::move(value);
}

// The rows must be on screen, or at() throws. The changed flags stay set, so a second call writes
// the same fields again.
void form_record_window::copy_to_storage(record_range rows,
                                         std::span<const form_field> fields) const {
    for (std::size_t r = rows.first; r < rows.end; ++r) {
        for (std::size_t f = 0; f < fields_per_record_; ++f) store(fields[f], r, at(r, f));
    }
}

}  // namespace zor::screen
