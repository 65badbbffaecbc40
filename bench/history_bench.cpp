// ZOREDIT.HIS: keeping a version of ZOR.EXE's rules before a write, and
// HISTORY listing 200 of them with the values each write changed.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "bench_rules.h"
#include "files/history_file.h"
#include "files/history_versions.h"
#include "shell/history_commands.h"
#include "temp_folder.h"

namespace {

// ZOR.EXE's rules with one value more changed at each step, kept as a
// write of the fixture's rules keeps it: with how many values that write
// changes, or (counted false) without, as older histories hold them.
zor::history_record version_of(const zor::rules_model& model, std::size_t step,
                               bool counted = true) {
    zor::history_record record;
    record.file = "ZOR.EXE";
    record.writer = "IMPORT MOD.TOML";
    const zor::rules_region_bytes region = zor::join_blocks(model);
    record.bytes.assign(region.begin(), region.end());
    record.bytes[200 + step % 1000] ^= 1;
    if (counted)
        record.changed =
            static_cast<std::uint32_t>(zor::count_rules_changes(model, record.bytes, region));
    return record;
}

// The append alone: the folder's history holds the fixture's versions
// (and is trimmed whenever it reaches its limit, as it would be).
void append_a_version(benchmark::State& state) {
    const zor::rules_model model = zor::bench::decoded_fixture();
    zor::testing::temp_folder folder("zoredit-bench");
    std::size_t step = 0;
    for (; step < zor::history_kept; ++step)
        zor::append_history(folder.path(), version_of(model, step));
    for (auto _ : state) {
        const std::string why = zor::append_history(folder.path(), version_of(model, ++step));
        if (!why.empty()) state.SkipWithError(why.c_str());
    }
}
BENCHMARK(append_a_version);

void list_versions(benchmark::State& state, bool counted) {
    zor::versioned_file file;
    file.model = zor::bench::decoded_fixture();
    const zor::rules_region_bytes region = zor::join_blocks(file.model);
    file.now.assign(region.begin(), region.end());
    file.name = "ZOR.EXE";
    file.shown = "ZOR.EXE";
    zor::testing::temp_folder folder("zoredit-bench");
    file.folder = folder.path();
    for (std::size_t step = 0; step < 200; ++step)
        zor::append_history(folder.path(), version_of(file.model, step, counted));
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        out.str("");
        benchmark::DoNotOptimize(zor::list_history(file, out, err));
    }
}
void list_200_versions(benchmark::State& state) { list_versions(state, true); }
BENCHMARK(list_200_versions);

// A history whose versions were kept without the count: each is counted
// from the bytes of two versions.
void list_200_versions_kept_without_counts(benchmark::State& state) { list_versions(state, false); }
BENCHMARK(list_200_versions_kept_without_counts);

}  // namespace
