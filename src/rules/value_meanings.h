#pragma once
// What the numbers of a coded column mean, as its help line states them:
// a few values with a name each (Type of Unit: 1 = AIR), or a scale that
// every value is read by (Resource Cost: 12 = 120). A value the help line
// says nothing of has no meaning here, so the help itself is shown for it.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zor {

struct value_meaning {
    std::int16_t value;
    std::string_view text;
};

struct value_meanings {
    std::string_view subject;  // what the column is, before the meaning
    std::span<const value_meaning> named;
    std::int16_t scale = 0;  // not 0: every value means value × scale
};

// "Type of Unit: 1 = AIR", "Resource Cost: 12 = 120"; empty for a value
// with no stated meaning or one above max, which the field refuses.
std::string describe_value(const value_meanings& meanings, std::int16_t value, int max);

inline constexpr std::array<value_meaning, 3> unit_type_names{{
    {0, "LAND"},
    {1, "AIR"},
    {2, "SEA"},
}};
inline constexpr value_meanings unit_type_meanings{"Type of Unit", unit_type_names};

inline constexpr std::array<value_meaning, 3> must_end_names{{
    {0, "NO"},
    {1, "Always"},
    {2, "Every Other Turn"},
}};
inline constexpr value_meanings must_end_meanings{"Must end at city/carrier", must_end_names};

inline constexpr value_meanings resource_cost_meanings{"Resource Cost", {}, 10};

inline constexpr std::array<value_meaning, 3> visibility_names{{
    {0, "Adjacent"},
    {2, "2 on land"},
    {3, "2 on Sea"},
}};
inline constexpr value_meanings visibility_meanings{"Visibility", visibility_names};

inline constexpr std::array<value_meaning, 1> special_names{{
    {5, "Transport"},
}};
inline constexpr value_meanings special_meanings{"Special attribute", special_names};

inline constexpr std::array<value_meaning, 4> defense_modifier_names{{
    {2, "0%"},
    {3, "50%"},
    {4, "100%"},
    {6, "200%"},
}};
inline constexpr value_meanings defense_modifier_meanings{"Defense modifier",
                                                          defense_modifier_names};

}  // namespace zor
