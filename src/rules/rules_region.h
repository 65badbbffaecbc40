#pragma once
// Finding, reading and writing back the rules region of ZOR.EXE.

#include <array>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <span>
#include <string>

#include "rules/report.h"
#include "rules/rules_model.h"

namespace zor {

// The name the game program is always opened by, in the current directory.
inline constexpr const char* game_program_name = "ZOR.EXE";

// The built-in places of the rules region, in the order they are tried.
inline constexpr std::array<std::int32_t, 3> rules_candidate_offsets{0x244E3, 0x244DD, 0x24E2B};

using rules_region_bytes = std::array<std::uint8_t, rules_region_size>;

// Probes the open stream for "Desert" at model.rules_offset (at the start of
// the file when it is -1), then at the three built-in places. Prints "Could
// not locate tables" on out when none matches.
bool locate_rules_region(std::FILE* file, rules_model& model, std::ostream& out);

// Opens ZOR.EXE, locates the region, reads the five blocks and decodes them.
// Every failure is printed on out. exe_path only changes where the file is
// looked for; messages always name it ZOR.EXE.
bool read_rules_region(rules_model& model, std::ostream& out,
                       const std::string& exe_path = game_program_name);

// Writes the five raw blocks back at model.rules_offset. A failure is shown
// through show_message and gives false.
bool write_rules_region(const rules_model& model, const report_fn& show_message,
                        const std::string& exe_path = game_program_name);

// The five raw blocks back to back, in region order.
rules_region_bytes join_blocks(const rules_model& model);

// Puts region bytes into the five raw blocks in region order. Bytes beyond
// the region are ignored; blocks or parts of blocks that bytes does not
// reach keep what they held.
void split_blocks(rules_model& model, std::span<const std::uint8_t> bytes);

}  // namespace zor
