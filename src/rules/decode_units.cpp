#include "rules/block_layout.h"
#include "rules/decode.h"
#include "rules/table_columns.h"

namespace zor {

void decode_units(rules_model& model) {
    const auto& block = model.unit_block;
    for (std::size_t k = 0; k < unit_count; ++k) {
        unit_rec& unit = model.unit_table[k];
        std::size_t start = unit_record_start(k);
        for (std::size_t i = 0; i + 1 < unit_name_size; ++i)
            unit.name[i] = static_cast<char>(block[start + i]);
        // Record 17's name field is a byte short; the table shows only the
        // start of its name.
        if (k == unit_short_record)
            unit.name[unit_short_name_length] = '\0';
        else
            unit.name[unit_name_size - 1] = static_cast<char>(block[start + unit_name_size - 1]);
        const auto values = std::span<const std::uint8_t>(block).subspan(unit_value_area(k));
        decode_numbers(unit, unit_number_columns, values);
        unit.tech = values[unit_tech_column.at];
        set_tech_name(model, unit.tech, unit.tech_name);
    }
}

}  // namespace zor
