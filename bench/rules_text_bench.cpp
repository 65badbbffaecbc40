// EXPORT's writer and IMPORT's parse and apply, on a whole exported file
// of generated rules.

#include <benchmark/benchmark.h>

#include "bench_rules.h"
#include "rules/encode.h"
#include "rules/rules_text_read.h"
#include "rules/rules_text_write.h"

namespace {

void export_whole_text(benchmark::State& state) {
    const zor::rules_model model = zor::bench::decoded_fixture();
    for (auto _ : state) {
        std::string text = zor::format_rules_text(model);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(export_whole_text)->Unit(benchmark::kMicrosecond);

// Every record and key of the file is parsed, checked and put into the
// tables, which are then encoded, as IMPORT does before it writes.
void import_whole_text(benchmark::State& state) {
    const zor::rules_model model = zor::bench::decoded_fixture();
    const std::string text = zor::format_rules_text(model);
    for (auto _ : state) {
        zor::rules_model copy = model;
        const auto errors = zor::read_rules_text(text, copy);
        zor::encode_all_tables(copy);
        benchmark::DoNotOptimize(errors.data());
        benchmark::DoNotOptimize(copy.unit_block.data());
    }
}
BENCHMARK(import_whole_text)->Unit(benchmark::kMicrosecond);

}  // namespace
