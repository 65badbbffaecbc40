#pragma once
// The eleven numbers of a unit record, in the order of its value area: the
// number columns, then tech.

#include <array>
#include <cstddef>
#include <cstdint>

#include "rules/table_columns.h"

namespace zor {

template <typename Unit>
auto unit_values(Unit& u) {
    std::array<decltype(&u.tech), unit_value_count> values{};
    for (std::size_t v = 0; v < unit_number_columns.size(); ++v)
        values[v] = &(u.*unit_number_columns[v].member);
    values[unit_tech_value] = &u.tech;
    return values;
}

}  // namespace zor
