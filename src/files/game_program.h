#pragma once
// ZOR.EXE: reading its rules region at start-up and writing it back on
// Update, through the safe write (backup ZOR.BAK, atomic replace, and
// nothing written when the file changed since it was read).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/problem.h"
#include "base/result.h"
#include "files/file_stamp.h"
#include "files/history_keeping.h"
#include "files/safe_write.h"
#include "rules/rules_model.h"
#include "rules/rules_region.h"

namespace zor {

// The game program as zoredit read it.
struct game_program_file {
    // Where it is looked for (find_named_file), and once read where it was
    // found; messages say ZOR.EXE.
    std::string path = game_program_name;
    file_stamp read_as;
};

inline constexpr const char* game_program_backup = "ZOR.BAK";
inline constexpr change_advice game_program_changed_advice = change_advice::start_again;
// The same for a batch command, which has no Quit.
inline constexpr change_advice game_program_changed_advice_batch = change_advice::run_again;

// Opens ZOR.EXE (refusing anything but a regular file, and a file larger
// than largest_file_taken before it is read), locates the region, reads
// the five blocks, decodes them and remembers where the file was found and
// its stamp; or says why it could not.
result<void, problem> read_rules_region(rules_model& model, game_program_file& exe);
result<void, problem> read_rules_region(rules_model& model,
                                        const std::string& exe_path = game_program_name);

// When the current folder holds no ZOR.EXE but `word` names a folder that
// holds one ("game") or names a ZOR.EXE in another folder
// ("game/ZOR.EXE"): that folder, for a hint to run zoredit there. ZOR.EXE
// is found as find_named_file finds a name, in any case.
std::optional<std::string> game_folder_named_by(const std::string& word);

// The first folder inside the current one, in byte order, that holds a
// ZOR.EXE (in any case): where a user who started zoredit one level too
// high most likely meant to be.
std::optional<std::string> game_folder_below();

// The located region (at model.rules_offset) of a game program's content:
// checked to lie whole in it, split into the five blocks and decoded; or a
// region cut short, under the name shown.
result<void, problem> decode_located_region(std::span<const std::uint8_t> content,
                                            rules_model& model, std::string_view shown);

// Writes the five raw blocks back at model.rules_offset, as long as ZOR.EXE
// is still the file that was read (else the failure carries
// changed_advice); after a write, exe remembers the new file. The region it replaces is kept
// in the folder's history first (history_keeping.h), as written by `writer`.
write_outcome write_rules_region(const rules_model& model, game_program_file& exe,
                                 change_advice changed_advice = game_program_changed_advice,
                                 const history_writer& writer = {});

}  // namespace zor
