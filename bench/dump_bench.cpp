// The text dump of every table, from decoded generated rules into memory
// and into /dev/null.

#include <benchmark/benchmark.h>

#include <sstream>

#include "files/text_dump.h"
#include "fixture/fixture.h"
#include "rules/decode.h"
#include "rules/rules_region.h"

namespace {

zor::rules_model decoded_fixture() {
    zor::fixture::fixture_options options;
    options.edge_values = true;
    const auto region =
        zor::fixture::build_rules_region(zor::fixture::make_fixture_rules(options), options.seed);
    zor::rules_model model;
    zor::split_blocks(model, region);
    zor::decode_rules(model);
    return model;
}

void dump_into_memory(benchmark::State& state) {
    const zor::rules_model model = decoded_fixture();
    for (auto _ : state) {
        std::string text = zor::dump_text(model);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(dump_into_memory);

void dump_into_dev_null(benchmark::State& state) {
    const zor::rules_model model = decoded_fixture();
    std::ostringstream out;
    for (auto _ : state) {
        out.str("");
        benchmark::DoNotOptimize(zor::dump_tables(model, "/dev/null", out));
    }
}
BENCHMARK(dump_into_dev_null);

}  // namespace
