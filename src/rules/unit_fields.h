#pragma once
// The eleven numbers of a unit record, in the order of its value area.

#include <array>
#include <cstdint>

#include "rules/edit_tables.h"

namespace zor {

inline std::array<std::int16_t*, 11> unit_values(unit_rec& u) {
    return {&u.rpl,  &u.typ, &u.mov,   &u.mx,   &u.atk, &u.def,
            &u.cost, &u.vis, &u.carry, &u.spcl, &u.tech};
}
inline std::array<const std::int16_t*, 11> unit_values(const unit_rec& u) {
    return {&u.rpl,  &u.typ, &u.mov,   &u.mx,   &u.atk, &u.def,
            &u.cost, &u.vis, &u.carry, &u.spcl, &u.tech};
}

}  // namespace zor
