#include "rules/block_layout.h"
#include "rules/encode.h"
#include "rules/unit_fields.h"

namespace zor {

void encode_units(rules_model& model) {
    auto& block = model.unit_block;
    for (std::size_t k = 0; k < unit_count; ++k) {
        const unit_rec& unit = model.unit_table[k];
        std::size_t area = unit_value_area(k);
        auto values = unit_values(unit);
        for (std::size_t v = 0; v < values.size(); ++v) block[area + 2 * v] = low_byte(*values[v]);
        // The last record's tech high byte is never written: it keeps what it was read with.
        if (k + 1 < unit_count) block[area + unit_value_area_size - 1] = unit.tech >= tech_none_from ? 0xFF : 0x00;
    }
}

}  // namespace zor
