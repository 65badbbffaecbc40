/*
 * Lists a table's column keys from its description alone, with no record at hand, so all the trait
 * keys appear for leaders.
 */
#include "rules/rules_tables.h"

namespace zor {

std::vector<std::string_view> table_column_keys(rules_table table) {
    std::vector<std::string_view> keys;
    visit_table(table, [&keys](const auto& description) {
        for_each_column(
            description, [&keys](const auto& column) { keys.push_back(column.key); },
            [&keys](const auto&) { keys.push_back(tech_key); },
            [&keys](std::size_t t, auto) { keys.push_back(trait_keys[t]); });
    });
    return keys;
}

}  // namespace zor
