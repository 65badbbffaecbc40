/*
 * Adds advice to a not-found failure of the game program; other problems yield an empty string, so
 * callers can append unconditionally.
 */
#include "shell/game_folder_hint.h"

#include <cerrno>
#include <optional>

#include "files/game_program.h"
#include "shell/words.h"

namespace zor {

bool is_missing_game_program(const problem& p) {
    // The name must match too, since ENOENT for another file says nothing about the folder.
    return p.kind == problem_kind::system_error && p.error_number == ENOENT &&
           p.file.on_disk() == game_program_name;
}

std::string game_folder_hint(const problem& p, const std::vector<std::string>& folders) {
    if (!is_missing_game_program(p)) return {};
    if (const std::optional<std::string> below = game_folder_below())
        return messages::run_in_game_folder(shown_from_start(folders, *below));
    return std::string(messages::game_folder_unknown);
}

}  // namespace zor
