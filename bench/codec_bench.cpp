// The codec on a generated rules region: a full decode (start-up, LOAD), the
// four encoders (every F10), and encode followed by a full decode.

#include <benchmark/benchmark.h>

#include "fixture/fixture.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "rules/rules_region.h"

namespace {

zor::rules_model loaded_fixture() {
    zor::fixture::fixture_options options;
    options.seed = 5;
    const auto region =
        zor::fixture::build_rules_region(zor::fixture::make_fixture_rules(options), options.seed);
    zor::rules_model model;
    zor::split_blocks(model, region);
    return model;
}

void full_decode(benchmark::State& state) {
    zor::rules_model model = loaded_fixture();
    for (auto _ : state) {
        zor::decode_rules(model);
        benchmark::DoNotOptimize(model.impr_table.data());
    }
}
BENCHMARK(full_decode);

void encode_all_blocks(benchmark::State& state) {
    zor::rules_model model = loaded_fixture();
    zor::decode_rules(model);
    for (auto _ : state) {
        zor::encode_all_tables(model);
        benchmark::DoNotOptimize(model.impr_block.data());
    }
}
BENCHMARK(encode_all_blocks);

void encode_then_full_decode(benchmark::State& state) {
    zor::rules_model model = loaded_fixture();
    zor::decode_rules(model);
    for (auto _ : state) {
        model.impr_table[3].cost = static_cast<std::int16_t>(model.impr_table[3].cost ^ 1);
        zor::encode_all_tables(model);
        zor::decode_rules(model);
        benchmark::DoNotOptimize(model.impr_table.data());
    }
}
BENCHMARK(encode_then_full_decode);

// What an editor's F10 and ESC do: one encoder, then the table's own decoder.
void encode_then_table_decodes(benchmark::State& state) {
    zor::rules_model model = loaded_fixture();
    zor::decode_rules(model);
    for (auto _ : state) {
        zor::encode_all_tables(model);
        zor::decode_units(model);
        zor::decode_improvements(model);
        zor::decode_terrain(model);
        zor::decode_leaders(model);
        benchmark::DoNotOptimize(model.terrain_table.data());
    }
}
BENCHMARK(encode_then_table_decodes);

}  // namespace
