#pragma once
// The four tables of records a rules text holds (units, improvements,
// terrain, leaders), each described once: its key and record count, where
// its records lie in the model and which columns they carry. EXPORT's
// writer, IMPORT's reader, the cells DIFF compares and the differences all
// walk these descriptions, so a table or a column added here reaches each
// of them, and visit_table is the one place that goes from a table to its
// description.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "rules/block_layout.h"
#include "rules/edit_tables.h"
#include "rules/rules_model.h"
#include "rules/table_columns.h"

namespace zor {

enum class rules_table { units, improvements, terrain, leaders };

struct rules_table_info {
    rules_table table;
    std::string_view key;   // the table's name in the file
    std::string_view noun;  // one of its records, in messages
    std::size_t count;
};

// The required advance of a table's records; column is null where they
// have none.
template <typename Rec>
struct tech_member {
    const tech_column* column = nullptr;
    std::int16_t Rec::*tech = nullptr;
    tech_name_field Rec::*name = nullptr;
};

template <typename Rec, std::size_t Count, std::size_t Numbers, std::size_t Traits>
struct table_description {
    rules_table_info info;
    std::array<Rec, Count> rules_model::*records;
    const std::array<number_column<Rec>, Numbers>& numbers;
    tech_member<Rec> tech;
    // trait_keys[t] of each trait; a record carries trait t only where
    // leader_has_trait says so.
    std::array<trait_field Rec::*, Traits> traits;
    // A last line of the table's help in a rules text; empty for none.
    std::string_view note;

    const Rec& record(const rules_model& model, std::size_t index) const {
        return (model.*records).at(index);
    }
    Rec& record(rules_model& model, std::size_t index) const { return (model.*records).at(index); }
};

inline constexpr std::array<number_column<leader_rec>, 0> no_leader_numbers{};

inline constexpr table_description<unit_rec, unit_count, unit_number_columns.size(), 0>
    unit_table_description{{rules_table::units, "units", "unit", unit_count},
                           &rules_model::unit_table,
                           unit_number_columns,
                           {&unit_tech_column, &unit_rec::tech, &unit_rec::tech_name},
                           {},
                           {}};

inline constexpr table_description<impr_rec, impr_count, impr_number_columns.size(), 0>
    impr_table_description{{rules_table::improvements, "improvements", "improvement", impr_count},
                           &rules_model::impr_table,
                           impr_number_columns,
                           {&impr_tech_column, &impr_rec::tech, &impr_rec::tech_name},
                           {},
                           {}};

inline constexpr table_description<terrain_rec, terrain_count, terrain_number_columns.size(), 0>
    terrain_table_description{{rules_table::terrain, "terrain", "terrain type", terrain_count},
                              &rules_model::terrain_table,
                              terrain_number_columns,
                              {},
                              {},
                              {}};

inline constexpr table_description<leader_rec, leader_count, 0, trait_count>
    leader_table_description{{rules_table::leaders, "leaders", "leader", leader_count},
                             &rules_model::leader_table,
                             no_leader_numbers,
                             {},
                             {&leader_rec::trait1, &leader_rec::trait2, &leader_rec::trait3},
                             "(a leader has only the traits listed on its line)"};

// The tables in the order of a rules text.
inline constexpr std::array<rules_table_info, 4> rules_tables{
    unit_table_description.info, impr_table_description.info, terrain_table_description.info,
    leader_table_description.info};

// Calls visit with the table's description; every branch returns what
// visit returns.
template <typename Visit>
decltype(auto) visit_table(rules_table table, Visit&& visit) {
    switch (table) {
        case rules_table::units:
            return visit(unit_table_description);
        case rules_table::improvements:
            return visit(impr_table_description);
        case rules_table::terrain:
            return visit(terrain_table_description);
        case rules_table::leaders:
            break;
    }
    return visit(leader_table_description);
}

// Walks a description's columns in column order: on_number(column) for
// each number column, on_tech(tech_member) for the required advance,
// on_trait(t, member) for each trait.
template <typename Table, typename OnNumber, typename OnTech, typename OnTrait>
void for_each_column(const Table& table, OnNumber&& on_number, OnTech&& on_tech,
                     OnTrait&& on_trait) {
    for (const auto& column : table.numbers) on_number(column);
    if (table.tech.column != nullptr) on_tech(table.tech);
    for (std::size_t t = 0; t < table.traits.size(); ++t) on_trait(t, table.traits[t]);
}

// The keys of the table's columns in column order, a trait's whether or
// not a record carries it: every value the editors show of its records.
std::vector<std::string_view> table_column_keys(rules_table table);

}  // namespace zor
