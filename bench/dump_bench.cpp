// The text dump of every table, from decoded generated rules into memory
// and into /dev/null.

#include <benchmark/benchmark.h>

#include <sstream>

#include "bench_rules.h"
#include "files/text_dump.h"
#include "operations/rules_files.h"

namespace {

void dump_into_memory(benchmark::State& state) {
    const zor::rules_model model = zor::bench::decoded_fixture();
    for (auto _ : state) {
        std::string text = zor::dump_text(model);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(dump_into_memory);

void dump_into_dev_null(benchmark::State& state) {
    const zor::rules_model model = zor::bench::decoded_fixture();
    std::ostringstream out;
    for (auto _ : state) {
        out.str("");
        benchmark::DoNotOptimize(zor::dump_rules(model, "/dev/null").ok());
    }
}
BENCHMARK(dump_into_dev_null);

}  // namespace
