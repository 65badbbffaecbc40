#include "rules/block_layout.h"
#include "rules/encode.h"
#include "rules/unit_fields.h"

namespace zor {

static_assert(2 * unit_value_count == unit_value_area_size &&
              unit_tech_value + 1 == unit_value_count);

void encode_unit_values(const unit_rec& unit, std::span<std::uint8_t, unit_value_area_size> area,
                        bool with_tech_high) {
    const auto values = unit_values(unit);
    for (std::size_t v = 0; v < unit_tech_value; ++v) store_if_changed(area[2 * v], *values[v]);
    if (store_if_changed(area[2 * unit_tech_value], unit.tech) && with_tech_high)
        area[2 * unit_tech_value + 1] = unit.tech >= tech_none_from ? 0xFF : 0x00;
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
