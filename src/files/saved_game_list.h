#pragma once
// The saved games of a folder, as the saved-game prompt offers them on F2.

#include <string>
#include <vector>

namespace zor {

// The names of the files in `folder` that zoredit would open as saved
// games (read_saved_game: a regular file that passes check_saved_game and
// is neither ZOR.EXE nor a backup), in the order of their names. A folder
// that cannot be read has none.
std::vector<std::string> list_saved_games(const std::string& folder = ".");

}  // namespace zor
