/*
 * Works out cursor targets by arithmetic on record and field indexes, changing nothing; the caller
 * applies the position it gets back. Tab-like steps walk all records as one sequence, while the
 * vertical, page and End moves treat record lists and plain forms differently. An empty result
 * means the key has nowhere to go. Positions passed in must lie within the shape, since they are
 * used as indexes unchecked.
 */
#include "screen/form_moves.h"

#include <algorithm>
#include <utility>

namespace zor::screen {

std::optional<field_position> neighbour(const form_shape& shape, field_position p, int direction,
                                        bool wrap) {
    const std::size_t per_record = shape.fields.size();
    const std::size_t total = shape.record_count * per_record;
    // Records and fields become one running number: with 3 fields per record, record 1 field 2 is
    // 5, and the next step gives 6, which is record 2 field 0.
    std::size_t index = p.record * per_record + p.field;
    // At most `total` steps are made, so with wrap the last one lands on the start itself and the
    // loop ends even if no field is editable. With no records or fields it never runs, which also
    // avoids a modulo by zero.
    for (std::size_t step = 1; step <= total; ++step) {
        if (direction > 0) {
            if (index + 1 == total && !wrap) return std::nullopt;
            index = (index + 1) % total;
        } else {
            if (index == 0 && !wrap) return std::nullopt;
            // Adding the total before subtracting 1 keeps the unsigned index from going below
            // zero.
            index = (index + total - 1) % total;
        }
        if (shape.is_editable(index % per_record)) {
            return field_position{index / per_record, index % per_record};
        }
    }
    return std::nullopt;
}

std::optional<field_position> vertical_neighbour(const form_shape& shape, field_position p,
                                                 int direction) {
    if (shape.record_list) {
        if (direction < 0 && p.record > 0) return field_position{p.record - 1, p.field};
        if (direction > 0 && p.record + 1 < shape.record_count) {
            return field_position{p.record + 1, p.field};
        }
        return std::nullopt;
    }
    const form_field& here = shape.fields[p.field];
    auto distance = [&](std::size_t f) {
        const form_field& there = shape.fields[f];
        std::size_t rows = direction > 0 ? there.row - here.row : here.row - there.row;
        std::size_t cols = there.col > here.col ? there.col - here.col : here.col - there.col;
        // Pairs compare rows first and columns only on a tie, so a field 1 row away and 30 columns
        // aside beats one 2 rows away in the same column.
        return std::pair{rows, cols};
    };
    std::optional<std::size_t> best;
    for (std::size_t f = 0; f < shape.fields.size(); ++f) {
        const form_field& there = shape.fields[f];
        const bool beyond = direction > 0 ? there.row > here.row : there.row < here.row;
        // `beyond` is tested before distance is called, because the row difference there is
        // unsigned and holds only for fields on the wanted side.
        if (shape.is_editable(f) && beyond && (!best || distance(f) < distance(*best))) best = f;
    }
    if (!best) return std::nullopt;
    return field_position{0, *best};
}

std::optional<page_move> page_neighbour(const form_shape& shape, field_position p, std::size_t top,
                                        std::size_t visible, int direction) {
    if (!shape.record_list) return std::nullopt;
    const std::size_t count = shape.record_count;
    if (direction > 0 && p.record + 1 < count) {
        const std::size_t target = std::min(p.record + visible, count - 1);
        // The top stops where the last page is full. With 50 records, 19 visible, record 25 and
        // top 20, the target is 44 and the top is 31, not 39. This needs `visible` to be no more
        // than the record count.
        return page_move{{target, p.field}, std::min(top + visible, count - visible)};
    }
    if (direction < 0 && p.record > 0) {
        const std::size_t target = p.record > visible ? p.record - visible : 0;
        return page_move{{target, p.field}, top > visible ? top - visible : 0};
    }
    return std::nullopt;
}

std::optional<field_position> end_key_target(const form_shape& shape, field_position p,
                                             std::size_t last_on_screen) {
    if (!shape.record_list) return std::nullopt;
    // Stays at the current field when no editable field follows, which lets the press go on to the
    // record steps.
    std::size_t last_field = p.field;
    for (std::size_t f = p.field + 1; f < shape.fields.size(); ++f) {
        if (shape.is_editable(f)) last_field = f;
    }
    if (p.field != last_field) return field_position{p.record, last_field};
    // Each press takes the first step not yet done. With 50 records and 18 the last on screen,
    // presses from record 3 go to its last field, then to record 18, then to record 49.
    if (p.record != last_on_screen) return field_position{last_on_screen, p.field};
    if (p.record + 1 != shape.record_count) return field_position{shape.record_count - 1, p.field};
    return std::nullopt;
}

}  // namespace zor::screen
