#include "rules/decode.h"
#include "rules/gap_store.h"

namespace zor {

void decode_rules(rules_model& model) {
    decode_tech_names(model);
    // A full decode scans the improvement and terrain blocks afresh (after a
    // LOAD they hold other bytes); the table decoders then read through the
    // offsets this scan records.
    record_impr_gaps(model);
    decode_improvements(model);
    decode_units(model);
    record_terrain_gaps(model);
    decode_terrain(model);
    decode_leaders(model);

    model.tech_choices.clear();
    model.tech_choices.reserve(tech_count + 1);
    for (const auto& name : model.tech_names) model.tech_choices.emplace_back(text_of(name));
    model.tech_choices.emplace_back(tech_none_text);
}

}  // namespace zor
