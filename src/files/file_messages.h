#pragma once
// The texts of file errors that the editors' message boxes and APPLY share
// with the batch commands. The words of the batch commands' own failures
// and results are the shell's (shell/words.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "base/printable_name.h"
#include "files/path_parts.h"

namespace zor::messages {

// Before ZOR.EXE's name: "already matches ZOR.EXE".
inline constexpr std::string_view saved_game_matches = "already matches ";
}  // namespace zor::messages

namespace zor {

// What the user is told once a write made a backup (on the description
// line, or as a line of its own after a batch command): "Backup of ZOR.EXE
// written to ZOR.BAK". The backup stands beside the file, so it is named
// from the file's folder: a bare name could point at another folder's
// backup, the one a user would then copy back. Both names are escaped.
inline std::string backup_note(std::string_view name, std::string_view backup) {
    const std::string where = in_folder(folder_of(std::string(name)), std::string(backup));
    return "Backup of " + printable_name(name) + " written to " + printable_name(where);
}

}  // namespace zor
