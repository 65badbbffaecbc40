#pragma once
// What the description line says while a unit's Rep field is current, for
// the rules make_fixture wrote: the advance's number and name, "127 =
// always available", or the field's own help for a number that names no
// advance.

#include <cstddef>
#include <string>

#include "fixture/fixture.h"

namespace zor::e2e {

inline const std::string rep_help = "Tech that replaces this item (127 = always available).";

inline std::string rep_description(const fixture::fixture_rules& rules, std::size_t unit) {
    const int rpl = rules.units.at(unit).values[0];
    if (rpl == 127) return "127 = always available";
    if (rpl >= static_cast<int>(rules.tech_names.size())) return rep_help;
    return std::to_string(rpl) + " = " + rules.tech_names.at(static_cast<std::size_t>(rpl));
}

// What the description line says while a unit's ALS field is current: the
// meaning its help gives the value, or the help for a value it names none.
inline std::string als_description(const fixture::fixture_rules& rules, std::size_t unit) {
    static const char* const kinds[] = {"LAND", "AIR", "SEA"};
    const int typ = rules.units.at(unit).values[1];
    if (typ < 0 || typ > 2) return "Type of Unit: 0 = LAND, 1 = AIR, 2 = SEA.";
    return "Type of Unit: " + std::to_string(typ) + " = " + kinds[typ];
}

// The rules of a folder make_fixture made without options.
inline const fixture::fixture_rules& default_fixture_rules() {
    static const fixture::fixture_rules rules = fixture::make_fixture_rules({});
    return rules;
}

}  // namespace zor::e2e
