#include "rules/decode.h"
#include "rules/gap_store.h"
#include "rules/name_scan.h"

namespace zor {

void decode_tech_names(rules_model& model) {
    // An advance name ends at its first byte that is not a letter or a
    // space, an apostrophe or a period included (that byte is lost).
    scan_result found = scan_tech_block(model.tech_block);
    for (std::size_t a = 0; a < tech_count; ++a)
        copy_name(model.tech_names[a], model.tech_block, found, a);
}

std::string_view tech_text(const rules_model& model, std::int16_t tech) {
    if (tech < 0 || tech >= tech_none_from) return tech_none_text;
    return text_of(model.tech_names[static_cast<std::size_t>(tech)]);
}

void set_tech_name(const rules_model& model, std::int16_t tech, tech_name_field& tech_name) {
    set_text(tech_name, tech_text(model, tech));
}

}  // namespace zor
