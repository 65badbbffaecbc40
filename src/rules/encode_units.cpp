#include "rules/block_layout.h"
#include "rules/encode.h"
#include "rules/table_columns.h"

namespace zor {

static_assert(2 * unit_value_count == unit_value_area_size &&
              unit_tech_value + 1 == unit_value_count);

void encode_unit_values(const unit_rec& unit, std::span<std::uint8_t, unit_value_area_size> area,
                        bool with_tech_high) {
    encode_numbers(unit, unit_number_columns, area);
    encode_tech(unit.tech, unit_tech_column, area, with_tech_high);
}

void encode_units(rules_model& model) {
    const std::span<std::uint8_t> block(model.unit_block);
    for (std::size_t k = 0; k < unit_count; ++k) {
        // The last record's tech high byte is never written: it keeps what it
        // was read with.
        encode_unit_values(model.unit_table[k],
                           block.subspan(unit_value_area(k)).first<unit_value_area_size>(),
                           k + 1 < unit_count);
    }
}

}  // namespace zor
