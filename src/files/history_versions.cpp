/*
 * Loads a rules region or a saved game's unit block into one versioned_file, whose is_saved_game
 * flag then picks the branch for checking, comparing and writing. Reading comes first, since the
 * later calls rely on that flag and on the model it fills. Rules versions are compared and written
 * as decoded models, built by rules_of_version, while saved blocks are handled as raw bytes.
 */
#include "files/history_versions.h"

#include <algorithm>

#include "files/path_parts.h"
#include "rules/decode.h"
#include "rules/rules_differences.h"
#include "rules/rules_region.h"
#include "rules/saved_unit_block.h"

namespace zor {
namespace {

using byte_span = std::span<const std::uint8_t>;

}  // namespace

result<void, problem> read_versioned_file(const std::string& save_name, std::int32_t rules_offset,
                                          versioned_file& file) {
    file.model.rules_offset = rules_offset;
    if (result<void, problem> read = read_rules_region(file.model, file.exe); !read) return read;
    if (save_name.empty()) {
        const rules_region_bytes region = join_blocks(file.model);
        file.now.assign(region.begin(), region.end());
        const history_place place = history_place_of(file.exe.path);
        file.folder = place.folder;
        file.name = place.name;
        file.shown = game_program_name;
        return {};
    }
    // The model and exe are already filled here, so a failure leaves file half set: use it only
    // after success.
    result<saved_game_block, problem> read = read_saved_game(save_name);
    if (!read) return failure{read.error()};
    file.save = read->file;
    file.is_saved_game = true;
    file.now.assign(read->block.begin(), read->block.end());
    const history_place place = history_place_of(file.save.name.path);
    file.folder = place.folder;
    file.name = place.name;
    file.shown = file.save.name;
    return {};
}

bool fits_version(const versioned_file& file, byte_span bytes) {
    return bytes.size() == (file.is_saved_game ? save_unit_block_size : rules_region_size);
}

bool holds_rules(const versioned_file& file, byte_span bytes) {
    // The size goes first, so the content checks get only bytes of full length.
    if (!fits_version(file, bytes)) return false;
    return file.is_saved_game ? holds_saved_unit_names(bytes) : region_starts_at(bytes, 0);
}

std::size_t count_changed_values(const versioned_file& file, byte_span was, byte_span now) {
    if (file.is_saved_game) return count_saved_unit_changes(was, now);
    return count_rules_changes(file.model, was, now);
}

std::size_t count_rules_changes(const rules_model& model, byte_span was, byte_span now) {
    return count_rules_differences(rules_of_version(model, was), rules_of_version(model, now));
}

std::vector<std::size_t> count_changes_along(const versioned_file& file,
                                             const std::vector<byte_span>& states) {
    std::vector<std::size_t> counts;
    if (file.is_saved_game) {
        for (std::size_t i = 0; i + 1 < states.size(); ++i) {
            const bool fit = fits_version(file, states[i]) && fits_version(file, states[i + 1]);
            counts.push_back(fit ? count_changed_values(file, states[i], states[i + 1]) : 0);
        }
        return counts;
    }
    // Decoding is carried from one pair to the next: 200 states take 200 decodes, where
    // count_rules_changes on each pair would take 398.
    rules_model before;
    rules_model after;
    bool before_fits = false;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const bool fits = fits_version(file, states[i]);
        if (fits) after = rules_of_version(file.model, states[i]);
        if (i > 0)
            counts.push_back(fits && before_fits ? count_rules_differences(before, after) : 0);
        // The older model left in after is overwritten by the next fitting state, or ignored
        // through before_fits. With a misfit in the middle of three states, both counts are 0.
        std::swap(before, after);
        before_fits = fits;
    }
    return counts;
}

rules_model rules_of_version(const rules_model& model, byte_span bytes) {
    // Starts from a full copy, so what the region lacks stays as in model. Decoding reads the
    // blocks, so it follows the split.
    rules_model version = model;
    split_blocks(version, bytes);
    decode_rules(version);
    return version;
}

write_outcome write_version(versioned_file& file, byte_span bytes, const history_writer& writer) {
    if (file.is_saved_game) {
        save_unit_block_t block{};
        // Needs bytes that pass fits_version, because the copy runs for their length, not the
        // block's.
        std::copy(bytes.begin(), bytes.end(), block.begin());
        return write_saved_game(file.save, block, writer);
    }
    return write_rules_region(rules_of_version(file.model, bytes), file.exe,
                              game_program_changed_advice_batch, writer);
}

}  // namespace zor
