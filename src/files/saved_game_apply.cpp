#include "files/saved_game_apply.h"

#include <algorithm>
#include <optional>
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

namespace {

// What APPLY has to say of one of its files, once it is known.
struct apply_line {
    std::string text;  // with its line breaks; empty until known
    bool failed = false;
    std::size_t changed = 0;
    // The write that decides the line, or, for a name of a file named
    // before, that file's line (it reads as already matching once written).
    std::optional<std::size_t> write;
    std::optional<std::size_t> same_file_as;
};

std::string changed_text(const std::string& shown, std::size_t changed,
                         const write_outcome& written) {
    std::string text = shown + ": " + std::to_string(changed) +
                       (changed == 1 ? " value" : " values") + " changed\n";
    if (!written.backup_made.empty()) text += backup_note(shown, written.backup_made) + '\n';
    return text;
}

std::string matches_text(const std::string& shown) {
    return shown + ": " + std::string(messages::saved_game_matches) + '\n';
}

}  // namespace

bool apply_units_to_saved_games(const rules_model& model, const std::vector<std::string>& names,
                                std::ostream& out, history_writer writer) {
    std::vector<apply_line> lines(names.size());
    std::vector<saved_game_write> writes;
    for (std::size_t i = 0; i < names.size(); ++i) {
        apply_line& line = lines[i];
        // Every report is one line of its own: the files of one APPLY are
        // listed one a line.
        const report_fn report = [&line](const std::string& text) {
            line.text += text + '\n';
            line.failed = true;
        };
        saved_game_write write;
        if (!read_saved_game(names[i], write.block, report, &write.file)) continue;
        const auto same =
            std::find_if(writes.begin(), writes.end(), [&](const saved_game_write& w) {
                return w.file.read_as.device == write.file.read_as.device &&
                       w.file.read_as.inode == write.file.read_as.inode;
            });
        if (same != writes.end()) {
            for (std::size_t k = 0; k < i; ++k)
                if (lines[k].write == static_cast<std::size_t>(same - writes.begin()))
                    line.same_file_as = k;
            line.text = "";
            continue;
        }
        saved_units units{};
        decode_saved_units(write.block, model, units);
        const std::vector<unit_value_change> changes = list_unit_changes(model, units);
        if (changes.empty()) {
            line.text = matches_text(printable_name(write.file.shown));
            continue;
        }
        for (const unit_value_change& change : changes) {
            *unit_values(units[change.unit])[change.value] =
                *unit_values(model.unit_table[change.unit])[change.value];
        }
        for (unit_rec& unit : units) set_tech_name(model, unit.tech, unit.tech_name);
        encode_saved_units(units, write.block);
        line.changed = changes.size();
        line.write = writes.size();
        writes.push_back(std::move(write));
    }

    // Lines go out in the order the files were named, each as soon as it
    // is known, so that a run cut short still told which games it changed.
    std::size_t next = 0;
    const auto tell_known = [&] {
        for (; next < lines.size(); ++next) {
            apply_line& line = lines[next];
            if (line.same_file_as) {
                const apply_line& first = lines[*line.same_file_as];
                if (first.text.empty()) return;
                line.failed = first.failed;
                line.text = first.failed
                                ? first.text
                                : matches_text(printable_name(writes[*first.write].file.shown));
            }
            if (line.text.empty()) return;
            out << line.text;
        }
        out.flush();
    };
    writer.label = "APPLY";
    write_saved_games(writes, writer, [&](std::size_t w, const write_outcome& outcome) {
        for (apply_line& line : lines) {
            if (line.write != w || line.same_file_as) continue;
            const std::string shown = printable_name(writes[w].file.shown);
            line.failed = !outcome.written;
            line.text = outcome.written ? changed_text(shown, line.changed, outcome)
                                        : outcome.message + '\n';
        }
        tell_known();
        out.flush();
    });
    tell_known();
    return std::none_of(lines.begin(), lines.end(), [](const apply_line& l) { return l.failed; });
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
