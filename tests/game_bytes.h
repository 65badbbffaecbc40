#pragma once
// Generated game programs, the folders that hold them, and the rules bytes
// tests compare.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fixture/fixture.h"
#include "rules/rules_region.h"
#include "temp_folder.h"

namespace zor::testing {

inline std::vector<std::uint8_t> game_exe(std::int32_t rules_offset, std::uint32_t seed = 1) {
    fixture::fixture_options options;
    options.rules_offset = rules_offset;
    options.seed = seed;
    return fixture::build_game_exe(options);
}

// The rules region inside a game program.
inline std::vector<std::uint8_t> region_of(const std::vector<std::uint8_t>& exe,
                                           std::int32_t rules_offset) {
    const auto from = exe.begin() + rules_offset;
    return {from, from + static_cast<std::ptrdiff_t>(rules_region_size)};
}

// The model's five raw blocks in region order.
inline std::vector<std::uint8_t> bytes_of(const rules_model& model) {
    const auto joined = join_blocks(model);
    return {joined.begin(), joined.end()};
}

// A game folder, removed with the object.
struct game_folder {
    // Made by make_fixture, as a player's folder would be: ZOR.EXE and a
    // saved game. Extra arguments go to make_fixture after the folder.
    explicit game_folder(const std::vector<std::string>& fixture_args = {}) {
        std::vector<std::string> args{folder.path()};
        args.insert(args.end(), fixture_args.begin(), fixture_args.end());
        const program_result made = run_in_folder(folder.path(), MAKE_FIXTURE_BINARY, args);
        if (made.exit_status != 0) throw std::runtime_error("make_fixture failed: " + made.output);
        made_exe = folder.read("ZOR.EXE");
    }
    // ZOR.EXE alone, generated in this process.
    game_folder(std::int32_t rules_offset, std::uint32_t seed) {
        made_exe = game_exe(rules_offset, seed);
        folder.write("ZOR.EXE", made_exe);
    }

    std::filesystem::path path() const { return folder.path(); }
    std::filesystem::path file(std::string_view name) const { return path() / name; }
#ifdef ZOREDIT_BINARY
    // zoredit run in the folder, standard input not a terminal. (A build
    // that makes no program, tests/CMakeLists.txt, has no such tests.)
    program_result run_zoredit(const std::vector<std::string>& args) const {
        return run_in_folder(folder.path(), ZOREDIT_BINARY, args);
    }
#endif

    temp_folder folder;
    std::vector<std::uint8_t> made_exe;  // ZOR.EXE as it was made
};

}  // namespace zor::testing
