#pragma once
// Which files zoredit may write into. Each command and the Saved Game item
// asks here before it writes, so that none of them can destroy the only
// copy of something: ZOR.EXE is written only by Update and IMPORT, a
// backup only when it is made, a saved game only through its unit block.

#include <optional>
#include <string>
#include <string_view>

#include "base/file_name.h"
#include "base/problem.h"

namespace zor {

enum class target_use {
    whole_file,  // DUMP, SAVE, EXPORT: a file created, or replaced whole
    saved_game,  // APPLY and the Saved Game item: the unit block of a saved game
};

// Any way to ZOR.EXE: its bare name in any case, another folder, a hard or
// a symbolic link.
bool names_game_program(const std::string& typed);

// A zoredit backup, by its name: ZOR.BAK, ZORIL0.BAK, ZORIL0.SVE.BAK; any
// name whose last part ends in ".BAK" in any case.
bool is_backup_name(std::string_view path);

// Nothing when zoredit may write the file at name.path (as found on disk,
// or the new file's name) for that use; else why not (target_refused with
// its refusal, or the problem reading it), about that name.
// Both refuse ZOR.EXE and any file of that name, in any folder.
// - whole_file: refuses ZOR.EXE, a backup (or a new file with a backup's
//   name) and an existing saved game; any other file may be created or
//   replaced.
// - saved_game: takes only a saved game (a regular file that holds the
//   unit names where a saved game keeps them, see holds_saved_unit_names)
//   that is neither ZOR.EXE nor a backup.
std::optional<problem> refuse_target(const file_name& name, target_use use);

}  // namespace zor
