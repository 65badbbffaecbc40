#include "files/saved_game_apply.h"

#include "files/file_messages.h"
#include "files/saved_game.h"
#include "rules/decode.h"
#include "rules/text_utils.h"
#include "rules/unit_fields.h"

namespace zor {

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
    std::size_t changed = 0;
    for (std::size_t k = 0; k < unit_count; ++k) {
        const auto to = unit_values(units[k]);
        const auto from = unit_values(model.unit_table[k]);
        for (std::size_t v = 0; v < to.size(); ++v) {
            if (*to[v] == *from[v]) continue;
            *to[v] = *from[v];
            ++changed;
        }
        set_tech_name(model, units[k].tech, units[k].tech_name);
    }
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

}  // namespace zor
