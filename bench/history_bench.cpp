// ZOREDIT.HIS: keeping the states of a write of ZOR.EXE's rules, and
// HISTORY listing 200 of them in a history that holds 2000 files.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "bench_rules.h"
#include "files/history_keeping.h"
#include "files/history_store.h"
#include "files/history_versions.h"
#include "shell/history_commands.h"
#include "shell/words.h"
#include "temp_folder.h"

namespace {

using byte_vector = std::vector<std::uint8_t>;

// ZOR.EXE's rules with one value more changed at each step.
byte_vector state_of(const zor::rules_model& model, std::size_t step) {
    const zor::rules_region_bytes region = zor::join_blocks(model);
    byte_vector bytes(region.begin(), region.end());
    bytes[200 + step % 1000] ^= static_cast<std::uint8_t>(1 + step / 1000);
    return bytes;
}

// One write's states kept, in a history that holds the file's 200.
void keep_a_write(benchmark::State& state) {
    const zor::rules_model model = zor::bench::decoded_fixture();
    zor::testing::temp_folder folder("zoredit-bench");
    zor::history_writer writer;
    writer.label = "IMPORT MOD.TOML";
    std::size_t step = 0;
    const zor::history_place place{folder.path(), "ZOR.EXE"};
    for (; step < zor::history_kept; ++step) {
        (void)zor::keep_states(place, state_of(model, step), state_of(model, step + 1), writer,
                               0600, {});
    }
    for (auto _ : state) {
        ++step;
        const auto kept = zor::keep_states(place, state_of(model, step), state_of(model, step + 1),
                                           writer, 0600, {});
        if (!kept)
            state.SkipWithError(
                zor::problem_line(zor::unusable_history_problem(kept.error(), "ZOR.EXE")).c_str());
    }
}
BENCHMARK(keep_a_write);

}  // namespace
