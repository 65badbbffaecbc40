// IMPORT of changes files (as EXPORT --changes writes them, each value
// with its `was`): ten in one write against one, so that combining mods
// costs about what one does. The whole command's work in a game folder
// (ZOR.EXE read, the files read and checked, the write with its backup,
// history and syncs), and the reading and checking alone.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_rules.h"
#include "files/game_program.h"
#include "fixture/fixture.h"
#include "operations/game_rules.h"
#include "operations/rules_import.h"
#include "rules/encode.h"
#include "rules/rules_text_conflicts.h"
#include "rules/rules_text_read.h"
#include "rules/rules_text_write.h"
#include "shell/words.h"
#include "temp_folder.h"

namespace {

constexpr int most_files = 10;

// A changes file for each of the first `count` units: its attack changed.
std::vector<std::string> changes_texts(const zor::rules_model& base, int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        zor::rules_model now = base;
        std::int16_t& atk = now.unit_table[static_cast<std::size_t>(i)].atk;
        atk = atk == 3 ? 4 : 3;
        texts.push_back(zor::format_changes_text(base, now, "the bench's game"));
    }
    return texts;
}

// The reader, the conflicts between the files and with the game, and the
// encoders: IMPORT's work before it writes.
void import_changes_checked(benchmark::State& state) {
    const zor::rules_model model = zor::bench::decoded_fixture();
    const std::vector<std::string> texts = changes_texts(model, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        zor::rules_model changed = model;
        std::vector<zor::text_given_values> given;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            given.push_back({"C" + std::to_string(i) + ".TOML", {}});
            auto errors = zor::read_rules_text(texts[i], changed, given.back().values);
            if (!errors.empty()) {
                errors.front().file = given.back().file;
                state.SkipWithError(zor::rules_text_error_line(errors.front()).c_str());
            }
        }
        const auto conflicts = zor::list_value_conflicts(given);
        const auto with_game = zor::list_was_conflicts(model, "ZOR.EXE", given);
        if (!conflicts.empty() || !with_game.empty()) state.SkipWithError("a conflict");
        zor::encode_all_tables(changed);
        benchmark::DoNotOptimize(changed.unit_block.data());
    }
}
BENCHMARK(import_changes_checked)->Arg(1)->Arg(most_files)->Unit(benchmark::kMicrosecond);

// The whole IMPORT in a game folder; ZOR.EXE is put back (untimed) before
// each, so that each writes.
void import_changes_written(benchmark::State& state) {
    zor::testing::temp_folder folder("zoredit-bench");
    zor::fixture::fixture_options options;
    const std::vector<std::uint8_t> exe = zor::fixture::build_game_exe(options);
    folder.write("ZOR.EXE", exe);
    zor::testing::current_folder inside(folder.path());
    const auto read = zor::read_game_rules(-1);
    if (!read) {
        state.SkipWithError("no rules in the generated game");
        return;
    }
    std::vector<std::string> names;
    const std::vector<std::string> texts =
        changes_texts(read->model, static_cast<int>(state.range(0)));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        names.push_back("C" + std::to_string(i) + ".TOML");
        folder.write_text(names.back(), texts[i]);
    }
    for (auto _ : state) {
        state.PauseTiming();
        folder.write("ZOR.EXE", exe);
        state.ResumeTiming();
        auto game = zor::read_game_rules(-1);
        if (!game) {
            state.SkipWithError("ZOR.EXE not read");
            break;
        }
        const auto done = zor::import_rules(game->model, game->program, names);
        if (!done || done->values != texts.size()) {
            state.SkipWithError("not imported");
            break;
        }
    }
}
BENCHMARK(import_changes_written)
    ->Arg(1)
    ->Arg(most_files)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
