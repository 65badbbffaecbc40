// The search of a whole game program for its rules region, as run when
// none of the known places holds it: a 2 MB program of random bytes with
// the region at its very end, and the same with a decoy "Desert" every
// 4 KB (each passes the first test and is refused by the names).

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "fixture/fixture.h"
#include "rules/region_search.h"
#include "rules/rules_region.h"

namespace {

constexpr std::size_t program_size = 2 * 1024 * 1024;

std::vector<std::uint8_t> program_with_region_at_end(bool decoys) {
    std::vector<std::uint8_t> program(program_size);
    std::mt19937 random(7);
    for (auto& byte : program) byte = static_cast<std::uint8_t>(random());
    if (decoys) {
        for (std::size_t at = 0; at + 4096 < program_size; at += 4096)
            std::memcpy(program.data() + at, "Desert", 6);
    }
    zor::fixture::fixture_options options;
    const auto region =
        zor::fixture::build_rules_region(zor::fixture::make_fixture_rules(options), options.seed);
    std::copy(region.begin(), region.end(),
              program.end() - static_cast<std::ptrdiff_t>(region.size()));
    return program;
}

void search_whole_program(benchmark::State& state) {
    const std::vector<std::uint8_t> program = program_with_region_at_end(state.range(0) != 0);
    for (auto _ : state) {
        auto found = zor::find_rules_regions(program, zor::region_hints_max);
        if (found.size() != 1) state.SkipWithError("the region was not found");
        benchmark::DoNotOptimize(found.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * program_size));
}
BENCHMARK(search_whole_program)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
