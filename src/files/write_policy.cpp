/*
 * Answers the questions a write asks before it starts: whether the file may be changed, what its
 * backup is called and where it is, and whether an entry already under that name can serve.
 * Nothing is written here. The rules hang together through backup_name_of, whose one special case,
 * the game program, is what is_game_program_backup recognises and the other functions treat apart.
 */
#include "files/write_policy.h"

#include <cerrno>

#include "base/ascii_case.h"
#include "files/file_lookup.h"
#include "files/path_parts.h"
#include "platform/entry_facts.h"
#include "rules/rules_region.h"

namespace zor {
namespace {

bool is_game_program_backup(const std::string& backup_name) {
    return equal_ignoring_case(backup_name, backup_name_of(std::string(game_program_name)));
}

problem backup_problem(problem_kind kind, const file_name& shown, const std::string& backup) {
    problem p = file_problem(kind, shown);
    p.backup = backup;
    return p;
}

}  // namespace

std::optional<problem> refusal_to_write(const std::string& path, const file_facts& info,
                                        const file_name& shown) {
    if (info.read_only) return file_problem(problem_kind::read_only, shown);
    if (const int error = write_permission_error(path)) return system_problem(shown, error);
    return std::nullopt;
}

std::string backup_name_of(const std::string& path) {
    const std::string name = base_of(path);
    // Only the last part of the path counts, so the game program gets this name in any folder.
    if (equal_ignoring_case(name, game_program_name)) return "ZOR.BAK";
    return name + ".BAK";
}

std::optional<problem> refusal_of_backup_name(const std::string& path, const file_name& shown,
                                              const std::string& backup_name) {
    // A file called plain ZOR would get ZOR + .BAK = ZOR.BAK, the game program's backup, and is
    // refused here.
    if (is_game_program_backup(backup_name) &&
        !equal_ignoring_case(base_of(path), game_program_name))
        return backup_problem(problem_kind::backup_name_reserved, shown, backup_name);
    return std::nullopt;
}

std::string backup_path_of(const std::string& folder, const std::string& backup_name) {
    const std::string wanted = in_folder(folder, backup_name);
    return is_game_program_backup(backup_name) ? resolve_file_name(wanted) : wanted;
}

std::optional<problem> refusal_of_existing_backup(const file_name& shown, const std::string& backup,
                                                  const file_facts& there, const file_facts& like) {
    const std::string name = base_of(backup);
    // Asked first, since the identity and owner rules below are meant for regular files.
    if (there.kind != entry_kind::file) {
        problem p = backup_problem(problem_kind::backup_not_a_file, shown, name);
        p.entry = there.kind;
        return p;
    }
    // Both names lead to one file, so a write in place would change the supposed backup along with
    // it and the old state would be lost.
    if (there.identity == like.identity)
        return backup_problem(problem_kind::backup_is_the_file, shown, name);
    // A backup stands for the oldest state only when zoredit could have
    // made it: one planted by a third user in a folder others may write
    // would later be copied back as if it were the game's.
    if (!is_mine(there) && there.owner != like.owner) {
        problem p = backup_problem(problem_kind::backup_not_ours, shown, name);
        p.owner = there.owner.id;
        return p;
    }
    return std::nullopt;
}

}  // namespace zor
