/*
 * Collects the names in one folder, without its subfolders, that pass refuse_target and then
 * check_saved_game on the opened file, and returns them sorted, since a directory is read in no
 * set order.
 */
#include "files/saved_game_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/file_descriptor.h"
#include "files/saved_game.h"
#include "files/write_target.h"

namespace zor {

std::vector<std::string> list_saved_games(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overloads a folder that cannot be read ends the loop instead of
    // throwing, and names found before the error are kept.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string path = it->path().string();
        const std::string name = it->path().filename().string();
        if (refuse_target(path, target_use::saved_game)) continue;
        opened_file opened;
        if (open_existing(path, false, opened) != 0) continue;
        save_unit_block_t block{};
        if (!check_saved_game(opened, name, block)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zor
