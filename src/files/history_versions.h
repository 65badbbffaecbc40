#pragma once
// The two kinds of file the history keeps versions of, ZOR.EXE's rules
// region and a saved game's unit block, behind one face for the history
// commands: read as it is now, count the values two versions differ in,
// and put a version back through the file's own write.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/file_name.h"
#include "base/problem.h"
#include "base/result.h"
#include "files/game_program.h"
#include "files/history_keeping.h"
#include "files/saved_game.h"
#include "rules/rules_model.h"

namespace zor {

struct versioned_file {
    std::string folder;  // where it and its history are
    std::string name;    // its name in the history
    file_name shown;     // its name in messages
    std::vector<std::uint8_t> now;
    rules_model model;  // ZOR.EXE's rules (for a saved game, they lend the tech names)
    game_program_file exe;
    bool is_saved_game = false;
    saved_game_file save;
};

// Reads ZOR.EXE (with the rules offset given, or -1) and, when save_name
// is not empty, that saved game; or why one of them cannot be read.
result<void, problem> read_versioned_file(const std::string& save_name, std::int32_t rules_offset,
                                          versioned_file& file);

// Whether bytes have the size of the file's versions.
bool fits_version(const versioned_file& file, std::span<const std::uint8_t> bytes);

// Whether bytes are rules a write may put in place: ZOR.EXE's region
// starting where the rules start, a block holding the saved units' names.
bool holds_rules(const versioned_file& file, std::span<const std::uint8_t> bytes);

// How many values (as EXPORT or the unit editor show them) differ.
std::size_t count_changed_values(const versioned_file& file, std::span<const std::uint8_t> was,
                                 std::span<const std::uint8_t> now);

// How many values of ZOR.EXE's rules differ between two rules regions;
// the model lends what the regions do not hold.
std::size_t count_rules_changes(const rules_model& model, std::span<const std::uint8_t> was,
                                std::span<const std::uint8_t> now);

// For each state but the last, how many values the next one changes; each
// state is decoded once. A state of the wrong size counts as no change.
std::vector<std::size_t> count_changes_along(
    const versioned_file& file, const std::vector<std::span<const std::uint8_t>>& states);

// ZOR.EXE's rules with the region `bytes` in place of its own.
rules_model rules_of_version(const rules_model& model, std::span<const std::uint8_t> bytes);

// Writes bytes as the file's region or block, through its write (lock,
// stale check, backup, history); a failure says why.
write_outcome write_version(versioned_file& file, std::span<const std::uint8_t> bytes,
                            const history_writer& writer);

}  // namespace zor
