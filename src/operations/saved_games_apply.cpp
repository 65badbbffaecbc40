/*
 * Compares the unit values of saved games with those of the rules and copies the rules' values
 * over where they differ. Applying takes two passes: the first reads the named files, settles
 * those that fail or already match, and queues one changed block per distinct file; the second
 * writes the queue and fills in the outcomes as the writes report back. Applying and listing
 * differences both rest on list_unit_changes, so they agree on what differs.
 */
#include "operations/saved_games_apply.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "files/batch_file.h"
#include "rules/decode.h"
#include "rules/rules_differences.h"
#include "rules/rules_text_cells.h"
#include "rules/unit_fields.h"

namespace zor {

// list_saved_game_differences takes its key from rules_tables[0], which is right only while the
// units come first.
static_assert(rules_tables[0].table == rules_table::units);

std::vector<unit_value_change> list_unit_changes(const rules_model& model,
                                                 const saved_units& units) {
    std::vector<unit_value_change> changes;
    for (std::size_t k = 0; k < unit_count; ++k) {
        // Both sides come in the same order, so one index v means the same value in each.
        const auto saved = unit_values(units[k]);
        const auto rules = unit_values(model.unit_table[k]);
        for (std::size_t v = 0; v < saved.size(); ++v)
            if (*saved[v] != *rules[v]) changes.push_back({k, v});
    }
    return changes;
}

namespace {

// What APPLY has learnt of one of its files.
struct apply_line {
    std::optional<saved_game_outcome> outcome;  // empty until known
    // Set when the write is queued, but told only if that write succeeds.
    std::size_t changed = 0;
    // The write that decides the outcome, or, for a name of a file named
    // before, that file's line (it reads as already matching once written).
    std::optional<std::size_t> write;
    std::optional<std::size_t> same_file_as;
};

saved_game_applied matching(const file_name& name) { return {name, 0, {}}; }

}  // namespace

bool apply_units_to_saved_games(const rules_model& model, const std::vector<std::string>& names,
                                const saved_game_told& told, history_writer writer) {
    std::vector<apply_line> lines(names.size());
    std::vector<saved_game_block> writes;
    for (std::size_t i = 0; i < names.size(); ++i) {
        apply_line& line = lines[i];
        result<saved_game_block, problem> read = read_saved_game(names[i]);
        if (!read) {
            line.outcome = failure{read.error()};
            continue;
        }
        saved_game_block write = std::move(*read);
        // Compared by identity, not by name, as two spellings can lead to one file. Only queued
        // blocks are searched: a repeated name whose file already matched is simply read and
        // compared again.
        const auto same =
            std::find_if(writes.begin(), writes.end(), [&](const saved_game_block& w) {
                return w.file.read_as.identity == write.file.read_as.identity;
            });
        if (same != writes.end()) {
            // Only the first line of a file gets a write index, so at most one k fits. For names
            // A, B, A where both games need changes, the third line's same_file_as becomes 0.
            for (std::size_t k = 0; k < i; ++k)
                if (lines[k].write == static_cast<std::size_t>(same - writes.begin()))
                    line.same_file_as = k;
            continue;
        }
        saved_units units{};
        decode_saved_units(write.block, model, units);
        const std::vector<unit_value_change> changes = list_unit_changes(model, units);
        if (changes.empty()) {
            line.outcome = matching(write.file.name);
            continue;
        }
        for (const unit_value_change& change : changes) {
            *unit_values(units[change.unit])[change.value] =
                *unit_values(model.unit_table[change.unit])[change.value];
        }
        // Keeps each tech_name in step with its tech number, which the copying above may have
        // changed.
        for (unit_rec& unit : units) set_tech_name(model, unit.tech, unit.tech_name);
        encode_saved_units(units, write.block);
        line.changed = changes.size();
        // Taken before the push, so it is the index the block is about to get.
        line.write = writes.size();
        writes.push_back(std::move(write));
    }

    // Outcomes are told in the order the files were named, each as soon as
    // it is known.
    std::size_t next = 0;
    // next outlives each call, so no line is told twice, and a line still unknown stops the
    // telling until a later call. If the second file's outcome is known first, it waits for the
    // first's.
    const auto tell_known = [&] {
        for (; next < lines.size(); ++next) {
            apply_line& line = lines[next];
            if (line.same_file_as) {
                // same_file_as points only at a line that queued a write, so first.write is set
                // here. A failed write is told again for the repeated name.
                const apply_line& first = lines[*line.same_file_as];
                if (!first.outcome) return;
                if (*first.outcome)
                    line.outcome = matching(writes[*first.write].file.name);
                else
                    line.outcome = *first.outcome;
            }
            if (!line.outcome) return;
            told(*line.outcome);
        }
    };
    writer.label = "APPLY";
    write_saved_games(writes, writer, [&](std::size_t w, const write_outcome& written) {
        for (apply_line& line : lines) {
            // An empty write differs from any number, so lines settled in the first pass are
            // skipped too.
            if (line.write != w || line.same_file_as) continue;
            if (written) {
                line.outcome =
                    saved_game_applied{writes[w].file.name, line.changed, written.backup_made};
            } else {
                line.outcome = failure{written.failure};
            }
        }
        tell_known();
    });
    // With nothing queued, as when each game already matches, this call does the telling.
    tell_known();
    // A line left without an outcome counts as not done.
    return std::all_of(lines.begin(), lines.end(),
                       [](const apply_line& l) { return l.outcome && l.outcome->ok(); });
}

std::vector<rules_difference> list_saved_game_differences(const rules_model& model,
                                                          const save_unit_block_t& block) {
    // The saved game's units in a copy of the rules, so that each value
    // reads as DIFF writes one (an advance by its name).
    rules_model saved = model;
    decode_saved_units(block, model, saved.unit_table);
    const std::vector<unit_value_change> changes = list_unit_changes(model, saved.unit_table);
    std::vector<rules_difference> differences;
    differences.reserve(changes.size());
    for (const unit_value_change& change : changes) {
        const std::size_t k = change.unit;
        const std::size_t v = change.value;
        // v counts in unit_values order, so record_cells must list a unit's cells in that same
        // order.
        const record_cell was = record_cells(saved, rules_table::units, k)[v];
        const record_cell now = record_cells(model, rules_table::units, k)[v];
        rules_difference difference{rules_tables[0].key,
                                    k,
                                    quoted_text(record_name(saved, rules_table::units, k)),
                                    was.key,
                                    was.value,
                                    now.value};
        // Two numbers that read the same ("None" for every tech from 67
        // on) are told apart by the numbers themselves.
        if (difference.was == difference.now) {
            // Tech 70 in the saved game against 80 in the rules becomes "None (70)" and "None
            // (80)".
            difference.was += " (" + std::to_string(*unit_values(saved.unit_table[k])[v]) + ")";
            difference.now += " (" + std::to_string(*unit_values(model.unit_table[k])[v]) + ")";
        }
        differences.push_back(std::move(difference));
    }
    return differences;
}

}  // namespace zor
