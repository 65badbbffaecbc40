#include "shell/program.h"

#include <algorithm>
#include <cerrno>
#include <iostream>

#include "files/file_descriptor.h"
#include "files/game_program.h"
#include "files/journal_recovery.h"
#include "files/write_target.h"
#include "operations/game_rules.h"
#include "platform/file_names.h"
#include "shell/batch_commands.h"
#include "shell/batch_output.h"
#include "shell/command_line.h"
#include "shell/game_folder_hint.h"
#include "shell/history_commands.h"
#include "shell/interactive.h"
#include "shell/usage.h"
#include "shell/words.h"

namespace zor {
namespace {

constexpr int exit_done = 0;
constexpr int exit_stopped = 1;
// A command line that cannot be taken as written, as most programs exit.
constexpr int exit_refused = 2;

// A file of the command line that is ZOR.EXE, by any path or link. APPLY's
// files are refused one by one, as saved games are.
bool file_is_game_program(const command_line& line) {
    if (line.command == batch_command::import_text) {
        return std::any_of(line.files.begin(), line.files.end(), [](const std::string& file) {
            return file != "-" && names_game_program(file);
        });
    }
    if (line.command == batch_command::none ||
        entry_of(line.command).takes != command_takes::one_file)
        return false;
    return !line.names_standard_stream() && names_game_program(line.files.front());
}

// -C DIR: each folder in turn, as make and git take it.
bool change_folders(const command_line& line, std::ostream& err) {
    for (const std::string& folder : line.folders) {
        if (const int error = change_folder(folder)) {
            err << messages::cannot_use_folder(folder, error_reason(error));
            return false;
        }
    }
    return true;
}

// Everything but the editor is a batch run: its status holds only once
// its report was written.
int run_checked(const command_line& line, std::ostream& out, const interactive_fn& interactive,
                std::ostream& err) {
    const int trouble = entry_of(line.command).trouble;
    const auto batch_done = [&out, &err, trouble](int status) {
        return finish_batch_output(status, trouble, out, err);
    };
    if (line.request == program_request::refused) {
        err << line.refusal;
        return finish_batch_output(exit_refused, exit_refused, out, err);
    }
    if (!change_folders(line, err))
        return finish_batch_output(exit_refused, exit_refused, out, err);
    if (line.request == program_request::not_a_command) {
        // "zoredit game" from the folder above the game's: a hint, not a
        // refusal of the word.
        if (const std::optional<std::string> folder = game_folder_named_by(line.command_word)) {
            err << messages::run_in_game_folder(shown_from_start(line.folders, *folder));
            return batch_done(exit_stopped);
        }
        err << line.refusal;
        return finish_batch_output(exit_refused, exit_refused, out, err);
    }
    if (line.request == program_request::help) {
        out << usage_text();
        return batch_done(exit_done);
    }
    if (line.request == program_request::version) {
        out << version_text();
        return batch_done(exit_done);
    }
    // A write that was cut off is undone before anything reads the files.
    std::string recovered;
    for (const recovery_report& report : recover_interrupted_writes(".")) {
        const std::string text = recovery_words(from_start(line.folders, report));
        err << "zoredit: " << text << '\n';
        recovered += (recovered.empty() ? "" : "\n") + text;
    }
    err.flush();
    if (line.is_history_command()) return batch_done(run_history_command(line, out, err));

    if (line.file_name_missing()) {
        err << messages::file_name_missing << '\n';
        return batch_done(trouble);
    }
    if (file_is_game_program(line)) {
        err << messages::game_program_refused << '\n';
        return batch_done(trouble);
    }
    for (const std::string& word : line.ignored_words) err << messages::ignoring_word(word);
    err.flush();

    result<game_rules, problem> read = read_game_rules(line.rules_offset);
    if (!read) {
        err << problem_words(from_start(line.folders, read.error()));
        err << game_folder_hint(read.error(), line.folders);
        return batch_done(trouble);
    }
    rules_model& model = read->model;
    game_program_file& game_program = read->program;
    if (const std::optional<int> status = run_batch_command(line, model, game_program, out, err))
        return batch_done(*status);

    out.flush();
    session run{model, game_program};
    run.rules_up_to_date = line.command != batch_command::load;
    run.recovered = recovered;
    run.folders = line.folders;
    return interactive(run);
}

}  // namespace

int run_program(const std::vector<std::string>& args, std::ostream& out,
                const interactive_fn& interactive, std::ostream& err) {
    const command_line line = parse_command_line(args);
    try {
        return run_checked(line, out, interactive, err);
    } catch (const std::exception& error) {
        // Whatever was written went through the safe write, whole or not
        // at all; the user needs a reason, not an abort.
        err << unexpected_failure_text(error) << '\n';
        const int trouble = entry_of(line.command).trouble;
        return finish_batch_output(trouble, trouble, out, err);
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
