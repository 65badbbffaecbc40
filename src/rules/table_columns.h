#pragma once
// The number columns of the edit tables: the short key a rules text file
// knows each by, how many digits the editor's field takes, and the help
// line the editor shows for it. The editors, the rules text writer and
// reader and DIFF all take them from here, so a column is described once.

#include <array>
#include <cstdint>
#include <string_view>

#include "rules/edit_tables.h"

namespace zor {

template <typename Rec>
struct number_column {
    std::string_view key;
    std::string_view label;  // the word over the editor's column
    std::int16_t Rec::*member;
    int digits;
    std::string_view help;
};

// The largest value a column takes: what its digits hold, and never more
// than the one byte the raw blocks keep for it.
constexpr int column_max(int digits) {
    int max = 1;
    for (int i = 0; i < digits; ++i) max *= 10;
    return max - 1 < 255 ? max - 1 : 255;
}

// The unit values in the order of their value area, tech (a word of its
// own) left out.
inline constexpr std::array<number_column<unit_rec>, 10> unit_number_columns{{
    {"rpl", "Rep", &unit_rec::rpl, 3, "Tech that replaces this item (127 = always available)."},
    {"typ", "ALS", &unit_rec::typ, 1, "Type of Unit: 0 = LAND, 1 = AIR, 2 = SEA."},
    {"mov", "Mov", &unit_rec::mov, 3, "Movement Allowance."},
    {"mx", "M", &unit_rec::mx, 1,
     "Must end at city/carrier, 0 = NO, 1 = Always, 2 = Every Other Turn."},
    {"atk", "Atk", &unit_rec::atk, 3, "Attack Value."},
    {"def", "Def", &unit_rec::def, 2, "Defensive Value."},
    {"cost", "Cost", &unit_rec::cost, 2, "Resource Cost (divided by 10:  1 = 10, 12 = 120, etc)."},
    {"vis", "Vis", &unit_rec::vis, 2,
     "Visibility: 0 = Adjacent, 2 = 2 on land, 3 = 2 on Sea, Other values = ?."},
    {"carry", "Carry", &unit_rec::carry, 2,
     "# of units it can carry, must load at sea & have Spcl = 5 ?."},
    {"spcl", "Spc", &unit_rec::spcl, 1, "Special attribute?  5 is Transport, others ?."},
}};

inline constexpr std::array<number_column<impr_rec>, 2> impr_number_columns{{
    {"cost", "Cost", &impr_rec::cost, 3, "Resource Cost (divided by 10:  1 = 10, 12 = 120, etc)."},
    {"maint", "Maint", &impr_rec::maint, 2, "Maintence cost per turn."},
}};

inline constexpr std::array<number_column<terrain_rec>, 5> terrain_number_columns{{
    {"mov", "Cost", &terrain_rec::mov, 2, "Movement cost."},
    {"def", "Def", &terrain_rec::def, 2,
     "Defense modifer (2 = 0%, 3 = 50%, 4 = 100%, 6 = 200%, others ?)."},
    {"food", "Food", &terrain_rec::food, 2, "Base Food production (before irrigation)."},
    {"prod", "Prod", &terrain_rec::prod, 2,
     "Base Resource production (before mining or gov't modifier)."},
    {"trade", "Trade", &terrain_rec::trade, 2,
     "Base Trade production (before roads or gov't modifier)."},
}};

inline constexpr std::string_view tech_key = "tech";
inline constexpr std::array<std::string_view, trait_count> trait_keys{"trait1", "trait2", "trait3"};

}  // namespace zor
