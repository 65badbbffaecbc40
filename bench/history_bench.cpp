// ZOREDIT.HIS: keeping a version of ZOR.EXE's rules before a write, and
// HISTORY listing 200 of them with the values each write changed.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bench_rules.h"
#include "files/history_file.h"
#include "files/history_versions.h"
#include "shell/history_commands.h"

namespace {

// A folder of its own, removed afterwards.
class bench_folder {
public:
    bench_folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zoredit-bench-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~bench_folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    bench_folder(const bench_folder&) = delete;
    bench_folder& operator=(const bench_folder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// ZOR.EXE's rules with one value more changed at each step.
zor::history_record version_of(const zor::rules_model& model, std::size_t step) {
    zor::history_record record;
    record.file = "ZOR.EXE";
    record.writer = "IMPORT MOD.TOML";
    const zor::rules_region_bytes region = zor::join_blocks(model);
    record.bytes.assign(region.begin(), region.end());
    record.bytes[200 + step % 1000] ^= 1;
    return record;
}

// The append alone: the folder's history holds the fixture's versions
// (and is trimmed whenever it reaches its limit, as it would be).
void append_a_version(benchmark::State& state) {
    const zor::rules_model model = zor::bench::decoded_fixture();
    bench_folder folder;
    std::size_t step = 0;
    for (; step < zor::history_kept; ++step)
        zor::append_history(folder.path(), version_of(model, step));
    for (auto _ : state) {
        const std::string why = zor::append_history(folder.path(), version_of(model, ++step));
        if (!why.empty()) state.SkipWithError(why.c_str());
    }
}
BENCHMARK(append_a_version);

void list_200_versions(benchmark::State& state) {
    zor::versioned_file file;
    file.model = zor::bench::decoded_fixture();
    const zor::rules_region_bytes region = zor::join_blocks(file.model);
    file.now.assign(region.begin(), region.end());
    file.name = "ZOR.EXE";
    file.shown = "ZOR.EXE";
    bench_folder folder;
    file.folder = folder.path();
    for (std::size_t step = 0; step < 200; ++step)
        zor::append_history(folder.path(), version_of(file.model, step));
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        out.str("");
        benchmark::DoNotOptimize(zor::list_history(file, out, err));
    }
}
BENCHMARK(list_200_versions);

}  // namespace
