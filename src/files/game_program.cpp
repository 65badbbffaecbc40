/*
 * Carries the rules region between ZOR.EXE and the rules model. Reading finds the file, measures
 * it, loads it whole, locates the region, then splits and decodes it; the region's place is kept
 * in model.rules_offset, the file's path and stamp in the game_program_file. Writing needs all
 * three from an earlier read: it joins the blocks again and patches them in at the same offset,
 * provided the file still has that stamp. The two folder searches only tell where a ZOR.EXE lies
 * and read no rules.
 */
#include "files/game_program.h"

#include <vector>

#include "base/ascii_case.h"
#include "files/file_descriptor.h"
#include "files/file_limits.h"
#include "files/file_lookup.h"
#include "files/history_versions.h"
#include "files/path_parts.h"
#include "rules/decode.h"

namespace zor {

result<void, problem> read_rules_region(rules_model& model, game_program_file& exe) {
    const named_file found = find_named_file(exe.path);
    if (found.refused()) return failure{ambiguous_name_problem(found)};
    opened_file file;
    if (const int error = open_existing(found.path, false, file))
        return failure{system_problem(game_program_name, error)};
    // Measured first: the search for the rules goes through all of it.
    if (file.info.size > largest_file_taken) {
        return failure{sized_problem(problem_kind::too_large, game_program_name,
                                     file_kind::game_program, file.info.size)};
    }
    std::vector<std::uint8_t> content;
    if (const int error = read_whole_file(file.file.get(), content))
        return failure{system_problem(game_program_name, error)};
    region_location location = locate_rules_region(content, model);
    if (!location.found) {
        problem p = file_problem(problem_kind::tables_not_located, game_program_name);
        p.hints = std::move(location.hints);
        return failure{std::move(p)};
    }
    if (auto taken = decode_located_region(content, model, game_program_name); !taken) return taken;
    // Set only once everything has succeeded, so a failed read leaves exe as it was. The stamp
    // comes from the facts taken when the file was opened, before its content was read, so a
    // change made during the read shows as a different stamp.
    exe.path = found.path;
    exe.read_as = stamp_of(file.info);
    return {};
}

result<void, problem> read_rules_region(rules_model& model, const std::string& exe_path) {
    game_program_file exe;
    exe.path = exe_path;
    return read_rules_region(model, exe);
}

std::optional<std::string> game_folder_named_by(const std::string& word) {
    const named_file here = find_named_file(game_program_name);
    // Several spellings of ZOR.EXE in the current folder count as having one, so no hint is given
    // then either.
    if (word.empty() || here.exists || here.refused()) return std::nullopt;
    if (is_folder(word)) {
        const std::string folder = without_trailing_slashes(word);
        const named_file inside = find_named_file(in_folder(folder, game_program_name));
        if (inside.exists && !is_folder(inside.path)) return folder;
        return std::nullopt;
    }
    const named_file named = find_named_file(word);
    if (!named.exists || !equal_ignoring_case(base_of(named.path), game_program_name))
        return std::nullopt;
    const std::string folder = folder_of(named.path);
    // "." is the current folder, already known to hold no ZOR.EXE, so there is nowhere else to
    // point to.
    if (folder == ".") return std::nullopt;
    return folder;
}

std::optional<std::string> game_folder_below() {
    for (const std::string& folder : folders_in("")) {
        const named_file inside = find_named_file(in_folder(folder, game_program_name));
        // A folder called ZOR.EXE does not count, and neither does a refused name, whose exists
        // stays false.
        if (inside.exists && !is_folder(inside.path)) return folder;
    }
    return std::nullopt;
}

result<void, problem> decode_located_region(std::span<const std::uint8_t> content,
                                            rules_model& model, std::string_view shown) {
    const auto offset = static_cast<std::size_t>(model.rules_offset);
    if (content.size() - offset < rules_region_size)
        return failure{file_problem(problem_kind::region_cut_short, std::string(shown))};
    split_blocks(model, content.subspan(offset, rules_region_size));
    decode_rules(model);
    return {};
}

write_outcome write_rules_region(const rules_model& model, game_program_file& exe,
                                 change_advice changed_advice, const history_writer& writer) {
    const rules_region_bytes region = join_blocks(model);
    const std::int64_t offset = model.rules_offset;
    file_patch patch;
    patch.path = exe.path;
    patch.shown = game_program_name;
    patch.read_as = exe.read_as;
    patch.offset = offset;
    patch.bytes = region;
    // Checks that a region begins at this offset in the content handed over; blocks written
    // elsewhere would overwrite other parts of the program.
    patch.still_fits = [offset](std::span<const std::uint8_t> content) {
        return region_starts_at(content, offset);
    };
    patch.changed_advice = changed_advice;
    patch.backup_name = game_program_backup;
    write_outcome outcome = write_keeping_versions(
        patch, writer,
        [&model](std::span<const std::uint8_t> replaced, std::span<const std::uint8_t> written) {
            return count_rules_changes(model, replaced, written);
        });
    // Without the new stamp the next write would take zoredit's own change for someone else's and
    // refuse it; a write that did not happen leaves the old stamp.
    if (outcome.written) exe.read_as = outcome.stamp;
    return outcome;
}

}  // namespace zor
