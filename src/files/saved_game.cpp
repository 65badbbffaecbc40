/*
 * Turns the unit block of a saved game into unit records and back, and replaces that block in
 * files on disk. Reading goes from the typed name through the lookup and the checks to the block,
 * and keeps the stamp of the file it opened. A write hands that stamp on as the state the file
 * must still be in, and a successful one replaces it, so the same game can be written again
 * without another read. Decoding, encoding and counting work on blocks in memory alone.
 */
#include "files/saved_game.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <utility>

#include "files/file_descriptor.h"
#include "files/file_limits.h"
#include "files/file_lookup.h"
#include "files/path_parts.h"
#include "files/write_target.h"
#include "rules/block_layout.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "rules/text_utils.h"
#include "rules/unit_fields.h"

namespace zor {
namespace {

// A record: the whole 12-byte name field, then the 11 values as 16-bit
// words, tech last; unlike unit_block no record is short.
constexpr std::size_t values_at = unit_name_size;
// The tech word is the last of the 11: 12 + 2 * 10 + 1 = 33, the final byte of a 34-byte record.
constexpr std::size_t tech_high_at = values_at + 2 * unit_tech_value + 1;
static_assert(sizeof(unit_rec::name) == unit_name_size);
static_assert(values_at + 2 * unit_value_count == save_unit_record_size);
static_assert(tech_high_at == save_unit_record_size - 1);

// Where the low byte of value v of unit k lies in the block.
constexpr std::size_t saved_value_at(std::size_t k, std::size_t v) {
    // Words lie low byte first: value 3 of unit 2 is at 2 * 34 + 12 + 2 * 3 = 86, its high byte at
    // 87.
    return k * save_unit_record_size + values_at + 2 * v;
}

// The name as the user means it: the form hands it over padded with blanks.
std::string file_name_of(std::string_view name) {
    std::string trimmed(name);
    trim_trailing_spaces(trimmed);
    return trimmed;
}

}  // namespace

void decode_saved_units(const save_unit_block_t& block, const rules_model& model,
                        saved_units& units) {
    for (std::size_t k = 0; k < unit_count; ++k) {
        const std::size_t record = k * save_unit_record_size;
        unit_rec& unit = units[k];
        for (std::size_t i = 0; i < unit_name_size; ++i) {
            unit.name[i] = static_cast<char>(block[record + i]);
        }
        // These point into the unit, so storing through them fills its fields. Only low bytes are
        // taken: a word stored as 03 01 decodes as 3.
        const auto values = unit_values(unit);
        for (std::size_t v = 0; v < values.size(); ++v) {
            *values[v] = block[saved_value_at(k, v)];
        }
        // Must follow the loop over the values, which sets the tech this name is looked up from.
        set_tech_name(model, unit.tech, unit.tech_name);
    }
}

namespace {

// Compares low bytes only, so a difference in a name or a high byte counts as no change. Both
// spans must hold a whole unit block, as the indexing checks no bounds.
std::size_t values_apart(std::span<const std::uint8_t> was, std::span<const std::uint8_t> now,
                         std::size_t k) {
    std::size_t changed = 0;
    for (std::size_t v = 0; v < unit_value_count; ++v)
        if (was[saved_value_at(k, v)] != now[saved_value_at(k, v)]) ++changed;
    return changed;
}

}  // namespace

std::size_t count_saved_unit_changes(std::span<const std::uint8_t> was,
                                     std::span<const std::uint8_t> now) {
    std::size_t changed = 0;
    for (std::size_t k = 0; k < unit_count; ++k) changed += values_apart(was, now, k);
    return changed;
}

// Two changed values in one unit count as 2 in count_saved_unit_changes but as 1 here.
std::size_t count_saved_units_changed(std::span<const std::uint8_t> was,
                                      std::span<const std::uint8_t> now) {
    std::size_t changed = 0;
    for (std::size_t k = 0; k < unit_count; ++k)
        if (values_apart(was, now, k) != 0) ++changed;
    return changed;
}

void encode_saved_units(const saved_units& units, save_unit_block_t& block) {
    // A view of the caller's block, not a copy. The block must come in with the game's present
    // bytes, since they decide which values count as changed.
    const std::span<std::uint8_t> records(block);
    for (std::size_t k = 0; k < unit_count; ++k) {
        // The values lie as in unit_block, but here even the last record's
        // tech high byte is written (when its tech changed).
        const std::size_t area = k * save_unit_record_size + values_at;
        encode_unit_values(units[k], records.subspan(area).first<unit_value_area_size>(), true);
    }
}

std::optional<problem> check_saved_game(const opened_file& file, const file_name& shown,
                                        save_unit_block_t& block) {
    const std::int64_t size = file.info.size;
    if (size > largest_file_taken)
        return sized_problem(problem_kind::too_large, shown, file_kind::saved_game, size);
    if (size < static_cast<std::int64_t>(saved_game_min_size))
        return refused_problem(target_refusal::saved_game_too_short, shown);
    // Read into a local block first, so that a refusal leaves the caller's block as it was.
    save_unit_block_t read{};
    const result<std::size_t, int> got = read_at(file.file.get(), save_unit_offset, read);
    if (!got) return system_problem(shown, got.error());
    // The size checked above was taken before this read; a file cut short in between shows up here
    // as too few bytes.
    if (*got < read.size()) return refused_problem(target_refusal::saved_game_too_short, shown);
    if (!holds_saved_unit_names(read))
        return refused_problem(target_refusal::saved_game_without_names, shown);
    block = read;
    return std::nullopt;
}

result<saved_game_block, problem> read_saved_game(std::string_view name) {
    const std::string typed = file_name_of(name);
    const named_file found = find_named_file(typed);
    if (found.refused()) return failure{ambiguous_name_problem(found)};
    if (std::optional<problem> refusal = refuse_target(found, target_use::saved_game))
        return failure{std::move(*refusal)};
    // The file is opened and checked once more: what is read must be what
    // was checked.
    opened_file opened;
    if (const int error = open_existing(found.path, false, opened))
        return failure{system_problem(found, error)};
    saved_game_block read;
    if (std::optional<problem> refusal = check_saved_game(opened, found, read.block))
        return failure{std::move(*refusal)};
    // The stamp comes from the same open file as the block, not from a second lookup by path, so
    // the two belong together.
    read.file = {found, stamp_of(opened.info)};
    return read;
}

namespace {

file_patch saved_game_patch(const saved_game_file& file, const save_unit_block_t& block) {
    file_patch patch;
    patch.path = file.name.path;
    patch.shown = file.name;
    patch.read_as = file.read_as;
    patch.offset = save_unit_offset;
    // The patch only refers to the block, which must therefore stay alive and in place until the
    // write is over.
    patch.bytes = block;
    patch.changed_advice = saved_game_changed_advice;
    patch.backup_name = backup_name_of(file.name.path);
    return patch;
}

}  // namespace

write_outcome write_saved_game(saved_game_file& file, const save_unit_block_t& block,
                               const history_writer& writer) {
    write_outcome outcome =
        write_keeping_versions(saved_game_patch(file, block), writer, count_saved_unit_changes);
    // Also taken when the file held the bytes already. After a failure the old stamp stays, so a
    // retry is still measured against what was read.
    if (outcome.written) file.read_as = outcome.stamp;
    return outcome;
}

void write_saved_games(std::vector<saved_game_block>& writes, const history_writer& writer,
                       const saved_game_written& after_each) {
    // One batch for each folder the games really are in, in the order the
    // folders first come.
    std::vector<std::string> folders;
    std::vector<std::vector<std::size_t>> members;
    for (std::size_t i = 0; i < writes.size(); ++i) {
        // Grouped by where links lead, since patch_files refuses a file outside the folder of the
        // others.
        const std::string folder = folder_of(real_target(writes[i].file.name.path));
        const auto at = std::find(folders.begin(), folders.end(), folder);
        if (at == folders.end()) {
            folders.push_back(folder);
            // The two lists grow together, so members[n] belongs to folders[n]. Games in folders
            // A, B, A give the groups {0, 2} and {1}, and are reported in the order 0, 2, 1.
            members.push_back({i});
        } else {
            members[static_cast<std::size_t>(at - folders.begin())].push_back(i);
        }
    }
    for (const std::vector<std::size_t>& group : members) {
        // The patches refer to blocks inside writes, so that vector must not grow or shrink while
        // a batch runs, not even from after_each.
        patch_batch batch;
        for (std::size_t i : group)
            batch.patches.push_back(saved_game_patch(writes[i].file, writes[i].block));
        keep_replaced_versions(batch, writer, count_saved_unit_changes);
        batch.after_each = [&](std::size_t k, const write_outcome& outcome) {
            // k counts within the batch, group[k] within the caller's list: in the group {0, 2}, k
            // = 1 is game 2.
            saved_game_block& write = writes[group[k]];
            if (outcome.written) write.file.read_as = outcome.stamp;
            // Called after the stamp is renewed, so the caller already sees the game as written;
            // an empty function is allowed.
            if (after_each) after_each(group[k], outcome);
        };
        (void)patch_files(batch);
    }
}

}  // namespace zor
