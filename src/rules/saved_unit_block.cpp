/*
 * Recognises a saved game's unit block by its names alone, testing the name field at the start of
 * each fixed-size record.
 */
#include "rules/saved_unit_block.h"

#include "base/ascii_case.h"

namespace zor {

bool is_saved_unit_name(std::span<const std::uint8_t> field) {
    if (field.size() != unit_name_size) return false;
    if (!is_upper_ascii(field[0]) && !is_lower_ascii(field[0])) return false;
    for (const std::uint8_t byte : field.subspan(1)) {
        if (byte == 0) return true;
        if (byte < 32 || byte == 127) return false;
    }
    // Reached when no byte after the first letter was a NUL, so a completely filled field fails.
    return false;
}

bool holds_saved_unit_names(std::span<const std::uint8_t> block) {
    if (block.size() != save_unit_block_size) return false;
    for (std::size_t k = 0; k < unit_count; ++k) {
        if (!is_saved_unit_name(block.subspan(k * save_unit_record_size, unit_name_size)))
            return false;
    }
    return true;
}

}  // namespace zor
