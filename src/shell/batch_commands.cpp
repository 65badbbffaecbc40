#include "shell/batch_commands.h"

#include <string>
#include <vector>

#include "files/rules_data.h"
#include "files/rules_diff.h"
#include "files/rules_text_file.h"
#include "files/saved_game_apply.h"
#include "files/text_dump.h"
#include "shell/history_commands.h"

namespace zor {
namespace {

constexpr int exit_done = 0;
constexpr int exit_stopped = 1;

int exit_status(bool done) { return done ? exit_done : exit_stopped; }

int run_apply(const rules_model& model, const std::vector<std::string>& files, std::ostream& out,
              std::ostream& err) {
    return exit_status(apply_units_to_saved_games(model, files, out, batch_history_writer(err)));
}

}  // namespace

std::optional<int> run_batch_command(const command_line& line, rules_model& model,
                                     game_program_file& game_program, std::ostream& out,
                                     std::ostream& err) {
    switch (line.command) {
        case batch_command::none:
            return std::nullopt;
        case batch_command::dump:
            if (line.reports_to_standard_output()) {
                out << dump_text(model);
                return exit_done;
            }
            return exit_status(dump_tables(model, line.files.front(), out));
        case batch_command::save:
            return exit_status(save_rules_data(model, line.files.front(), out));
        case batch_command::load:
            if (!load_rules_data(model, line.files.front(), out)) return exit_stopped;
            return std::nullopt;
        case batch_command::export_text:
            return exit_status(export_rules_text(model, line.files.front(), out));
        case batch_command::import_text:
            return exit_status(import_rules_text(model, game_program, line.files.front(), out,
                                                 batch_history_writer(err)));
        case batch_command::diff:
            return diff_rules(model, line.files.front(), out);
        case batch_command::apply:
            return run_apply(model, line.files, out, err);
    }
    return exit_stopped;
}

}  // namespace zor
