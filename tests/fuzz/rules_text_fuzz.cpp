// libFuzzer target: arbitrary bytes as a rules text for IMPORT (a file from
// anyone). The reader must never crash or read outside its input (the
// sanitizers watch); whatever it takes into the tables must be in range,
// and a text it takes whole must encode without changing a name.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fixture/fixture.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "rules/rules_region.h"
#include "rules/rules_text_read.h"
#include "rules/table_columns.h"

namespace {

using namespace zor;

const rules_model& generated_rules() {
    static const rules_model model = [] {
        fixture::fixture_options options;
        options.edge_values = true;
        rules_model decoded;
        split_blocks(decoded, fixture::build_rules_region(fixture::make_fixture_rules(options),
                                                          options.seed));
        decode_rules(decoded);
        return decoded;
    }();
    return model;
}

// A value the reader changed must be one the editor's field takes.
template <typename Rec, std::size_t N>
void check_ranges(const std::array<Rec, N>& now, const std::array<Rec, N>& was,
                  const auto& columns) {
    for (std::size_t i = 0; i < N; ++i) {
        for (const auto& column : columns) {
            const int value = now[i].*column.member;
            if (value == was[i].*column.member) continue;
            if (value < 0 || value > column.max()) __builtin_trap();
        }
    }
}

template <typename Rec, std::size_t N>
void check_names(const std::array<Rec, N>& now, const std::array<Rec, N>& was) {
    for (std::size_t i = 0; i < N; ++i) {
        if (text_of(now[i].name) != text_of(was[i].name)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const rules_model& original = generated_rules();
    rules_model model = original;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool taken = read_rules_text(text, model).empty();
    check_ranges(model.unit_table, original.unit_table, unit_number_columns);
    check_ranges(model.impr_table, original.impr_table, impr_number_columns);
    check_ranges(model.terrain_table, original.terrain_table, terrain_number_columns);
    if (!taken) return 0;
    encode_all_tables(model);
    rules_model decoded;
    split_blocks(decoded, join_blocks(model));
    decode_rules(decoded);
    check_names(decoded.unit_table, original.unit_table);
    check_names(decoded.impr_table, original.impr_table);
    check_names(decoded.terrain_table, original.terrain_table);
    check_names(decoded.leader_table, original.leader_table);
    return 0;
}
