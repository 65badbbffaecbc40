#include "shell/program.h"

#include <iostream>

#include "files/file_messages.h"
#include "files/game_program.h"
#include "files/rules_data.h"
#include "files/text_dump.h"
#include "files/write_journal.h"
#include "files/write_target.h"
#include "rules/rules_region.h"
#include "shell/batch_output.h"
#include "shell/command_line.h"
#include "shell/history_commands.h"
#include "shell/interactive.h"
#include "shell/rules_commands.h"
#include "shell/shell_messages.h"
#include "shell/usage.h"

namespace zor {
namespace {

constexpr int exit_done = 0;
constexpr int exit_stopped = 1;

int exit_status(bool done) { return done ? exit_done : exit_stopped; }

// "DUMP -" sends the report down a pipe (to less, grep, diff) instead of
// into a file.
bool dumps_to_standard_output(const command_line& line) {
    return line.command == batch_command::dump && line.file_name == "-";
}

// Everything but the editor is a batch run: its status holds only once
// its report was written.
int run_checked(const std::vector<std::string>& args, std::ostream& out,
                const interactive_fn& interactive, std::ostream& err) {
    const auto batch_done = [&out, &err](int status) {
        return finish_batch_output(status, exit_stopped, out, err);
    };
    if (!args.empty()) {
        for (const std::string_view word : help_words) {
            if (args[0] == word) {
                out << usage_text();
                return batch_done(exit_done);
            }
        }
        if (args[0] == version_word) {
            out << version_text();
            return batch_done(exit_done);
        }
    }
    // A write that was cut off is undone before anything reads the files.
    std::string recovered;
    for (const std::string& text : recover_interrupted_writes(".")) {
        err << "zoredit: " << text << '\n';
        recovered += (recovered.empty() ? "" : "\n") + text;
    }
    err.flush();
    if (const std::optional<int> status = run_history_command(args, out, err)) return *status;
    if (const std::optional<int> status = run_rules_command(args, out, err)) return *status;
    rules_model model;

    const command_line line = parse_command_line(args);
    switch (line.stop) {
        case command_line_stop::file_name_missing:
            out << messages::file_name_missing;
            return batch_done(exit_stopped);
        case command_line_stop::game_program_named:
            out << messages::game_program_refused;
            return batch_done(exit_stopped);
        case command_line_stop::none:
            break;
    }
    // The bare name is caught by the command line; this catches every
    // other way to the same file (./zor.exe, another folder, a link).
    if (line.command != batch_command::none && !dumps_to_standard_output(line) &&
        names_game_program(line.file_name)) {
        out << messages::game_program_refused;
        return batch_done(exit_stopped);
    }
    for (const std::string& word : line.ignored_words) err << messages::ignoring_word(word);
    err.flush();
    model.rules_offset = line.rules_offset;

    game_program_file game_program;
    // With the report on standard output, a message there would end up in
    // the file it is redirected to.
    std::ostream& messages_out = dumps_to_standard_output(line) ? err : out;
    if (!read_rules_region(model, messages_out, game_program)) return batch_done(exit_stopped);

    switch (line.command) {
        case batch_command::dump:
            if (dumps_to_standard_output(line)) {
                out << dump_text(model);
                return batch_done(exit_done);
            }
            return batch_done(exit_status(dump_tables(model, line.file_name, out)));
        case batch_command::save:
            return batch_done(exit_status(save_rules_data(model, line.file_name, out)));
        case batch_command::load:
            if (!load_rules_data(model, line.file_name, out)) return batch_done(exit_stopped);
            break;
        case batch_command::none:
            break;
    }
    out.flush();
    session run{model, game_program};
    run.rules_up_to_date = line.command != batch_command::load;
    run.not_run_reason = line.not_run_reason;
    run.recovered = recovered;
    return interactive(run);
}

}  // namespace

int run_program(const std::vector<std::string>& args, std::ostream& out,
                const interactive_fn& interactive, std::ostream& err) {
    try {
        return run_checked(args, out, interactive, err);
    } catch (const std::exception& error) {
        // Whatever was written went through the safe write, whole or not
        // at all; the user needs a reason, not an abort.
        err << unexpected_failure_text(error) << '\n';
        err.flush();
        return exit_stopped;
    }
}

int run_program(const std::vector<std::string>& args, std::ostream& out,
                const interactive_fn& interactive) {
    return run_program(args, out, interactive, std::cerr);
}

int run_program(const std::vector<std::string>& args, std::ostream& out) {
    return run_program(args, out, run_interactive, std::cerr);
}

}  // namespace zor
