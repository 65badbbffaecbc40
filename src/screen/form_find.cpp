/*
 * Turns the names of a form into a list of places, then searches that list as a ring. A caller
 * builds the places first, looks up which of them the cursor is at, and passes that index to the
 * search as its starting point. The indexes refer to that one list, so they must not be used with
 * a list built from another shape or cursor position.
 */
#include "screen/form_find.h"

#include <variant>

#include "base/ascii_case.h"

namespace zor::screen {
namespace {

bool is_name(const form_field& field) {
    return field.display_only && std::holds_alternative<text_binding>(field.binding);
}

// Callers test is_name first, because std::get throws when the field holds another kind of
// binding.
std::string name_at(const form_field& field, std::size_t record) {
    return std::get<text_binding>(field.binding).get(record);
}

// Columns are unsigned, so the smaller is taken from the larger to keep the difference from
// wrapping round.
std::size_t distance(std::size_t a, std::size_t b) { return a > b ? a - b : b - a; }

// The editable field on the row whose column is closest to col.
std::optional<std::size_t> closest_on_row(const form_shape& shape, std::size_t row,
                                          std::size_t col) {
    std::optional<std::size_t> best;
    for (std::size_t f = 0; f < shape.fields.size(); ++f) {
        if (!shape.is_editable(f) || shape.fields[f].row != row) continue;
        // The strict comparison keeps the earlier field when two are equally close.
        if (!best || distance(shape.fields[f].col, col) < distance(shape.fields[*best].col, col))
            best = f;
    }
    return best;
}

}  // namespace

std::vector<find_place> find_places(const form_shape& shape, field_position current) {
    std::vector<find_place> places;
    if (shape.record_list) {
        for (std::size_t f = 0; f < shape.fields.size(); ++f) {
            if (!is_name(shape.fields[f])) continue;
            for (std::size_t r = 0; r < shape.record_count; ++r)
                places.push_back({name_at(shape.fields[f], r), {r, current.field}});
            // Stopping at the first name field gives one place per record, so a place's index
            // equals its record number.
            break;
        }
        return places;
    }
    const std::size_t col = shape.fields[current.field].col;
    for (std::size_t f = 0; f < shape.fields.size(); ++f) {
        if (!is_name(shape.fields[f])) continue;
        if (const std::optional<std::size_t> target =
                closest_on_row(shape, shape.fields[f].row, col))
            places.push_back({name_at(shape.fields[f], 0), {0, *target}});
    }
    return places;
}

std::optional<std::size_t> current_place(std::span<const find_place> places,
                                         const form_shape& shape, field_position current) {
    for (std::size_t i = 0; i < places.size(); ++i) {
        const field_position target = places[i].target;
        // In a plain form rows are compared rather than fields, so the cursor counts as being at a
        // name from any field on its row.
        if (shape.record_list ? target.record == current.record
                              : shape.fields[target.field].row == shape.fields[current.field].row)
            return i;
    }
    return std::nullopt;
}

std::optional<find_hit> find_name(std::span<const find_place> places,
                                  std::optional<std::size_t> from, std::string_view text) {
    if (text.empty() || places.empty()) return std::nullopt;
    const std::string wanted = to_upper_ascii(text);
    // When `from` is the last place this equals the size, and the modulo below brings it back to
    // 0.
    const std::size_t first = from ? *from + 1 : 0;
    for (std::size_t step = 0; step < places.size(); ++step) {
        const std::size_t i = (first + step) % places.size();
        // With 5 places and `from` 3, the order is 4, 0, 1, 2, 3. The sum reaches 5 at the second
        // step, so a hit from there on counts as wrapped; without `from` the sum stays below the
        // size.
        if (to_upper_ascii(places[i].name).find(wanted) != std::string::npos)
            return find_hit{i, first + step >= places.size()};
    }
    return std::nullopt;
}

}  // namespace zor::screen
