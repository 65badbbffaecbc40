#include "files/saved_game_apply.h"

#include <utility>

#include "base/printable_name.h"
#include "files/file_messages.h"
#include "files/rules_diff.h"
#include "rules/decode.h"
#include "rules/rules_differences.h"
#include "rules/rules_text_cells.h"
#include "rules/unit_fields.h"

namespace zor {

static_assert(rules_tables[0].table == rules_table::units);

std::vector<unit_value_change> list_unit_changes(const rules_model& model,
                                                 const saved_units& units) {
    std::vector<unit_value_change> changes;
    for (std::size_t k = 0; k < unit_count; ++k) {
        const auto saved = unit_values(units[k]);
        const auto rules = unit_values(model.unit_table[k]);
        for (std::size_t v = 0; v < saved.size(); ++v)
            if (*saved[v] != *rules[v]) changes.push_back({k, v});
    }
    return changes;
}

bool apply_units_to_saved_game(const rules_model& model, const std::string& name, std::ostream& out,
                               history_writer writer) {
    // Every report is one line of its own: the files of one APPLY are
    // listed one a line.
    const report_fn report = [&out](const std::string& text) { out << text << '\n'; };
    save_unit_block_t block{};
    saved_game_file file;
    if (!read_saved_game(name, block, report, &file)) return false;

    saved_units units{};
    decode_saved_units(block, model, units);
    const std::vector<unit_value_change> changes = list_unit_changes(model, units);
    for (const unit_value_change& change : changes) {
        *unit_values(units[change.unit])[change.value] =
            *unit_values(model.unit_table[change.unit])[change.value];
    }
    for (unit_rec& unit : units) set_tech_name(model, unit.tech, unit.tech_name);
    const std::size_t changed = changes.size();
    const std::string shown = printable_name(file.shown);
    if (changed == 0) {
        out << shown << ": " << messages::saved_game_matches << '\n';
        return true;
    }
    encode_saved_units(units, block);
    writer.label = "APPLY";
    const write_outcome written = write_saved_game(file, block, report, writer);
    if (!written) return false;
    out << shown << ": " << changed << (changed == 1 ? " value" : " values") << " changed\n";
    if (!written.backup_made.empty()) out << backup_note(shown, written.backup_made) << '\n';
    return true;
}

int diff_saved_game(const rules_model& model, const save_unit_block_t& block,
                    std::string_view shown, std::ostream& out) {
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
            difference.was += " (" + std::to_string(*unit_values(saved.unit_table[k])[v]) + ")";
            difference.now += " (" + std::to_string(*unit_values(model.unit_table[k])[v]) + ")";
        }
        differences.push_back(std::move(difference));
    }
    return print_differences(differences, shown, diff_side_game_program, out);
}

}  // namespace zor
