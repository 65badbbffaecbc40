#pragma once
// Records of the edit tables and the fixed tables that go with them.
// Texts are NUL-terminated in fixed-width fields (base/fixed_text.h), as
// in the game's own records; numbers are 16-bit fields that hold one byte
// of a raw block.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/fixed_text.h"

namespace zor {

constexpr std::size_t tech_count = 67;
constexpr std::size_t unit_count = 28;
constexpr std::size_t impr_count = 45;
constexpr std::size_t terrain_count = 24;
constexpr std::size_t leader_count = 14;
constexpr std::size_t trait_count = 3;

// A tech value of this or more means "no advance required".
constexpr int tech_none_from = 67;
// What the editors store for "None".
constexpr std::int16_t tech_none = 255;
// A unit's rpl (the advance that replaces it) when no advance does: the
// unit stays available.
constexpr std::int16_t rpl_always_available = 127;

using tech_name_field = text_field<21>;

struct unit_rec {
    text_field<12> name{};
    std::int16_t rpl = 0;
    std::int16_t typ = 0;
    std::int16_t mov = 0;
    std::int16_t mx = 0;
    std::int16_t atk = 0;
    std::int16_t def = 0;
    std::int16_t cost = 0;
    std::int16_t vis = 0;
    std::int16_t carry = 0;
    std::int16_t spcl = 0;
    std::int16_t tech = 0;
    tech_name_field tech_name{};
};

struct impr_rec {
    text_field<26> name{};
    std::int16_t cost = 0;
    std::int16_t maint = 0;
    std::int16_t tech = 0;
    tech_name_field tech_name{};
};

struct terrain_rec {
    text_field<12> name{};
    std::int16_t mov = 0;
    std::int16_t def = 0;
    std::int16_t food = 0;
    std::int16_t prod = 0;
    std::int16_t trade = 0;
};

using trait_field = text_field<14>;

struct leader_rec {
    text_field<13> name{};
    trait_field trait1{};
    trait_field trait2{};
    trait_field trait3{};
};

// Where an improvement's cost lies in its gap entry, by layout class;
// maint is two bytes on, tech four.
constexpr std::array<int, 6> impr_cost_position{0, 7, 3, 2, 4, 1};

// The layout class of each improvement.
constexpr std::array<std::int16_t, impr_count> impr_layout = [] {
    std::array<std::int16_t, impr_count> layout{};
    for (auto& c : layout) c = 1;
    layout[31] = 2;
    layout[32] = 2;
    layout[34] = 2;
    layout[33] = 5;
    layout[35] = 3;
    layout[36] = 4;
    return layout;
}();

// The three texts of each trait, in the rows of its choice list:
// row 0 is code 1, row 1 code 0, row 2 code -1.
constexpr std::array<std::array<std::string_view, 3>, trait_count> trait_texts{{
    {"Aggressive   ", "None         ", "Friendly     "},
    {"Expansionist ", "None         ", "Perfectionist"},
    {"Civilized    ", "None         ", "Militaristic "},
}};

// What a trait field shows for a code that is none of its three.
constexpr std::string_view trait_error_text = "Error";

constexpr std::string_view tech_none_text = "None";

}  // namespace zor
