#pragma once
// The columns of the edit tables, one table per record type: the short key
// a rules text file knows each by, how many digits the editor's field takes
// (and so its range), where its byte lies in the record's raw bytes, how
// DUMP prints it and the help line the editor shows for it. The decoders
// and encoders, DUMP, the editors, the rules text writer and reader and
// DIFF all take them from here, so a column is described once.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "rules/block_layout.h"
#include "rules/edit_tables.h"
#include "rules/value_meanings.h"

namespace zor {

template <typename Rec>
struct number_column {
    std::string_view key;
    std::string_view label;  // the word over the editor's column
    std::int16_t Rec::*member;
    int digits;
    // Where the column's byte lies, counted from the first value byte of its
    // record (a unit's value area, an improvement's cost, a terrain type's
    // first value).
    std::size_t at;
    // How DUMP prints it, the blanks before it included.
    const char* dump_format;
    std::string_view help;
    // What its numbers mean, for a column whose help line says so.
    const value_meanings* meanings = nullptr;

    // The one range of the column, from 0 to this: what its digits hold, and
    // never more than the one byte the raw blocks keep for it. The editor's
    // field, the rules text and the help texts all take it from here.
    constexpr int max() const {
        int all_nines = 1;
        for (int i = 0; i < digits; ++i) all_nines *= 10;
        return all_nines - 1 < 255 ? all_nines - 1 : 255;
    }
};

// The required advance of a record: where it lies (counted as a number
// column's `at`) with its word's high byte just after it, the tech from
// which that high byte is FF, and whether a typed name is compared with the
// advance names' own trailing blanks cut (find_tech_entry).
struct tech_column {
    std::size_t at;
    std::int16_t high_ff_from;
    bool trim_names;
};

// The unit values in the order of their value area, tech (a word of its
// own) left out.
inline constexpr std::array<number_column<unit_rec>, 10> unit_number_columns{{
    {"rpl", "Rep", &unit_rec::rpl, 3, 0, "  %3d",
     "Tech that replaces this item (127 = always available)."},
    {"typ", "ALS", &unit_rec::typ, 1, 2, "  %2d", "Type of Unit: 0 = LAND, 1 = AIR, 2 = SEA.",
     &unit_type_meanings},
    {"mov", "Mov", &unit_rec::mov, 3, 4, "  %3d", "Movement Allowance."},
    {"mx", "M", &unit_rec::mx, 1, 6, " %2d",
     "Must end at city/carrier, 0 = NO, 1 = Always, 2 = Every Other Turn.", &must_end_meanings},
    {"atk", "Atk", &unit_rec::atk, 3, 8, "  %3d", "Attack Value."},
    {"def", "Def", &unit_rec::def, 2, 10, "  %3d", "Defensive Value."},
    {"cost", "Cost", &unit_rec::cost, 2, 12, "   %2d",
     "Resource Cost (divided by 10:  1 = 10, 12 = 120, etc).", &resource_cost_meanings},
    {"vis", "Vis", &unit_rec::vis, 2, 14, "   %2d",
     "Visibility: 0 = Adjacent, 2 = 2 on land, 3 = 2 on Sea, Other values = ?.",
     &visibility_meanings},
    {"carry", "Carry", &unit_rec::carry, 2, 16, "     %2d",
     "# of units it can carry, must load at sea & have Spcl = 5 ?."},
    {"spcl", "Spc", &unit_rec::spcl, 1, 18, "    %2d",
     "Special attribute?  5 is Transport, others ?.", &special_meanings},
}};

inline constexpr std::array<number_column<impr_rec>, 2> impr_number_columns{{
    {"cost", "Cost", &impr_rec::cost, 3, 0, "   %4d",
     "Resource Cost (divided by 10:  1 = 10, 12 = 120, etc).", &resource_cost_meanings},
    {"maint", "Maint", &impr_rec::maint, 2, 2, "   %5d", "Maintence cost per turn."},
}};

inline constexpr std::array<number_column<terrain_rec>, 5> terrain_number_columns{{
    {"mov", "Cost", &terrain_rec::mov, 2, 0, "   %d", "Movement cost."},
    {"def", "Def", &terrain_rec::def, 2, 1, "    %d",
     "Defense modifer (2 = 0%, 3 = 50%, 4 = 100%, 6 = 200%, others ?).",
     &defense_modifier_meanings},
    {"food", "Food", &terrain_rec::food, 2, 2, "    %2d",
     "Base Food production (before irrigation)."},
    {"prod", "Prod", &terrain_rec::prod, 2, 3, "   %2d",
     "Base Resource production (before mining or gov't modifier)."},
    {"trade", "Trade", &terrain_rec::trade, 2, 4, "   %2d",
     "Base Trade production (before roads or gov't modifier)."},
}};

inline constexpr std::string_view tech_key = "tech";
inline constexpr tech_column unit_tech_column{2 * unit_tech_value, tech_none_from, false};
// Unlike units, an improvement's tech of exactly 67 keeps a high byte of 00.
inline constexpr tech_column impr_tech_column{4, tech_none_from + 1, true};

static_assert([] {
    for (std::size_t i = 0; i < unit_number_columns.size(); ++i)
        if (unit_number_columns[i].at != 2 * i) return false;
    return unit_number_columns.size() == unit_tech_value &&
           unit_tech_column.at + 2 == unit_value_area_size;
}());
static_assert(impr_tech_column.at + 1 == impr_tech_high_from_cost);
static_assert(terrain_number_columns.size() == terrain_value_count &&
              terrain_number_columns.back().at + 1 == terrain_value_count);

// A record's numbers from its value bytes, `values` starting where the
// columns' `at` count from.
template <typename Rec, std::size_t N>
void decode_numbers(Rec& rec, const std::array<number_column<Rec>, N>& columns,
                    std::span<const std::uint8_t> values) {
    for (const auto& column : columns) rec.*column.member = values[column.at];
}

// The record's numbers into its value bytes, each only where it differs
// from what its byte decodes to (store_if_changed).
template <typename Rec, std::size_t N>
void encode_numbers(const Rec& rec, const std::array<number_column<Rec>, N>& columns,
                    std::span<std::uint8_t> values) {
    for (const auto& column : columns) store_if_changed(values[column.at], rec.*column.member);
}

// A tech into its word the same way; a changed one also sets the word's high
// byte when with_high says the record has one that may be written.
inline void encode_tech(std::int16_t tech, const tech_column& column,
                        std::span<std::uint8_t> values, bool with_high) {
    if (store_if_changed(values[column.at], tech) && with_high)
        values[column.at + 1] = tech >= column.high_ff_from ? 0xFF : 0x00;
}
inline constexpr std::array<std::string_view, trait_count> trait_keys{"trait1", "trait2", "trait3"};

}  // namespace zor
