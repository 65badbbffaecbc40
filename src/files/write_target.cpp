#include "files/write_target.h"

#include "base/ascii_case.h"
#include "files/file_descriptor.h"
#include "files/file_lookup.h"
#include "files/history_store.h"
#include "files/path_parts.h"
#include "files/saved_game.h"
#include "rules/rules_region.h"

namespace zor {
namespace {

constexpr std::string_view backup_ending = ".BAK";

// The name of the file a symbolic link leads to; for anything else, the
// path's own last part.
std::string linked_name(const std::string& path) { return base_of(real_target(path)); }

bool is_backup(const std::string& path) {
    return is_backup_name(path) || is_backup_name(linked_name(path));
}

// A file named ZOR.EXE is some game's program, whichever folder it is in
// (a copy kept for another mod, say): never a target.
bool has_game_program_name(const std::string& path) {
    return equal_ignoring_case(base_of(path), game_program_name) ||
           equal_ignoring_case(linked_name(path), game_program_name);
}

// ZOREDIT.HIS, what it was before it was a database, and SQLite's journal
// of it, in any case, under any name that leads there.
bool is_history_name(const std::string& path) {
    for (const std::string& name : {base_of(path), base_of(real_target(path))}) {
        for (const std::string& known :
             {std::string(history_file_name), std::string(old_history_file_name),
              std::string(history_file_name) + "-journal"}) {
            if (equal_ignoring_case(name, known)) return true;
        }
    }
    return false;
}

std::optional<problem> refuse_whole_file(const file_name& shown) {
    const std::string& path = shown.path;
    if (is_history_name(path)) return refused_problem(target_refusal::history, shown);
    const bool exists = entry_exists(path);
    if (is_backup(path))
        return refused_problem(exists ? target_refusal::backup : target_refusal::backup_name,
                               shown);
    opened_file file;
    if (!exists || open_existing(path, false, file) != 0) return std::nullopt;
    save_unit_block_t block{};
    if (!check_saved_game(file, shown, block))
        return refused_problem(target_refusal::saved_game, shown);
    return std::nullopt;
}

std::optional<problem> refuse_saved_game(const file_name& shown) {
    const std::string& path = shown.path;
    if (is_backup(path)) return refused_problem(target_refusal::saved_game_is_backup, shown);
    opened_file file;
    if (const int error = open_existing(path, false, file)) return system_problem(shown, error);
    save_unit_block_t block{};
    return check_saved_game(file, shown, block);
}

}  // namespace

bool names_game_program(const std::string& typed) {
    if (equal_ignoring_case(typed, game_program_name)) return true;
    const named_file target = find_named_file(typed);
    const named_file game_program = find_named_file(game_program_name);
    return target.exists && game_program.exists && same_file(target.path, game_program.path);
}

bool is_backup_name(std::string_view path) {
    const std::string name = base_of(std::string(path));
    return name.size() >= backup_ending.size() &&
           equal_ignoring_case(std::string_view(name).substr(name.size() - backup_ending.size()),
                               backup_ending);
}

std::optional<problem> refuse_target(const file_name& name, target_use use) {
    if (names_game_program(name.path) || has_game_program_name(name.path)) {
        return refused_problem(use == target_use::whole_file
                                   ? target_refusal::game_program
                                   : target_refusal::saved_game_is_program,
                               name);
    }
    return use == target_use::whole_file ? refuse_whole_file(name) : refuse_saved_game(name);
}

}  // namespace zor
