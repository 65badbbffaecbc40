#pragma once
// The unit-type block of a saved game (zoril0.sve, zoril1.sve, ...): 28
// records of 34 bytes at offset 8968 (rules/saved_unit_block.h). Only that
// block is read or written; every other byte of the file, and its length,
// stay as they are.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_name.h"
#include "base/problem.h"
#include "base/result.h"
#include "files/file_descriptor.h"
#include "files/file_stamp.h"
#include "files/history_keeping.h"
#include "files/safe_write.h"
#include "rules/rules_model.h"
#include "rules/saved_unit_block.h"

namespace zor {

using save_unit_block_t = std::array<std::uint8_t, save_unit_block_size>;

// A saved game's unit types, kept apart from the rules' unit_table.
using saved_units = std::array<unit_rec, unit_count>;

// Fills units from the block: all 12 name bytes (unit 17's name is whole
// here), the low bytes of the 11 values zero-extended, tech_name from tech
// and the model's tech_names.
void decode_saved_units(const save_unit_block_t& block, const rules_model& model,
                        saved_units& units);

// How many of the units' values (as decode_saved_units reads them) differ
// between two unit blocks.
std::size_t count_saved_unit_changes(std::span<const std::uint8_t> was,
                                     std::span<const std::uint8_t> now);
// How many units have one value or more that differs between them.
std::size_t count_saved_units_changed(std::span<const std::uint8_t> was,
                                      std::span<const std::uint8_t> now);

// Writes into the block the 11 values of each of the units that
// differ from what the block holds: the low byte, and with a changed tech
// its high byte (0xFF for tech 67 and up, else 0x00). Unchanged values,
// names and the other high bytes keep their bytes.
void encode_saved_units(const saved_units& units, save_unit_block_t& block);

// Why an open file is no saved game (`name` is its name); nothing when it
// is one, and then its unit block is in `block`. A saved game is a
// regular file of 9920 bytes or more, up to largest_file_taken, whose
// block holds the 28 unit names (holds_saved_unit_names).
std::optional<problem> check_saved_game(const opened_file& file, const file_name& name,
                                        save_unit_block_t& block);

// A saved game as zoredit read it.
struct saved_game_file {
    file_name name;  // as typed, and where it was found (messages name it so)
    file_stamp read_as;
};

inline constexpr change_advice saved_game_changed_advice = change_advice::open_again;

// A saved game as read, and the unit block it holds (or, to write it, the
// block it is to hold).
struct saved_game_block {
    saved_game_file file;
    save_unit_block_t block{};
};

// Reads the block of the saved game `name` (trailing blanks are not part of
// it; a name that does not exist as written is looked up ignoring case, see
// find_named_file) and remembers where the file was and its stamp; or says
// why not: the name matches several files, the file may not be written as
// a saved game (refuse_target: ZOR.EXE, a backup, no saved game), or it
// cannot be opened or read.
result<saved_game_block, problem> read_saved_game(std::string_view name);

// Writes the block back into the saved game that was read, through the
// safe write: its backup (its whole name and .BAK) is made before the first
// change, and nothing is written when the file changed since it was read;
// the outcome says which. After a write, `file` remembers the new file.
// The block it replaces is kept in the folder's history first
// (history_keeping.h), under the name the file has on disk.
write_outcome write_saved_game(saved_game_file& file, const save_unit_block_t& block,
                               const history_writer& writer = {});

// Told of each write as soon as it is done or stopped: its index in the
// list and its outcome.
using saved_game_written = std::function<void(std::size_t index, const write_outcome& outcome)>;

// Writes each block as write_saved_game does, the games of one folder as
// one batch (patch_files): their backups and states first, every state in
// one transaction, then the games one after the other. After a write,
// the game's `file` remembers the new file.
void write_saved_games(std::vector<saved_game_block>& writes, const history_writer& writer,
                       const saved_game_written& after_each);

}  // namespace zor
