/*
 * Takes one parsed history command from its subject file to words on a stream and an exit status.
 * run_history_command looks up the command's stop status and passes it to run_parsed, which picks
 * the operation; told prints the outcome of listing and moving, while DIFF prints its own because
 * its status depends on the comparison. File names go through from_start just before printing, so
 * the operations themselves work with names as given.
 */
#include "shell/history_commands.h"

#include "files/rules_diff.h"
#include "operations/history_operations.h"
#include "shell/command_line.h"
#include "shell/game_folder_hint.h"
#include "shell/words.h"

namespace zor {
namespace {

// How a move's write goes on when its state cannot be kept: moving away
// from a state that is not kept would lose it, so without the history
// nothing is written.
history_writer move_writer(std::ostream& err, const std::vector<std::string>& folders) {
    history_writer writer;
    // The folders are copied into the callback but err is held by reference, so the stream must
    // outlive the writer.
    writer.go_on_without = [&err, folders](const problem& why) {
        err << history_warning_words(from_start(folders, why));
        err.flush();
        return false;
    };
    return writer;
}

// The command's outcome, its file named from where zoredit was started:
// its words on standard output, or its problem on standard error and the
// status `stopped`.
template <typename T>
int told(const command_line& line, result<T, problem> outcome, std::string (*words)(const T&),
         int stopped, std::ostream& out, std::ostream& err) {
    if (!outcome) {
        // The hint gets the problem as reported, not the rewritten one: is_missing_game_program
        // compares the bare file name, which a path from the start folder could fail to match.
        err << problem_words(from_start(line.folders, outcome.error()))
            << game_folder_hint(outcome.error(), line.folders);
        return stopped;
    }
    outcome->file = from_start(line.folders, outcome->file);
    out << words(*outcome);
    return 0;
}

int run_parsed(const command_line& line, int stopped, std::ostream& out, std::ostream& err) {
    // Version 0 means RESTORE came without @N; it stops here before any history operation runs,
    // with 1 rather than `stopped`.
    if (line.command == batch_command::restore && line.version == 0) {
        err << messages::restore_needs_version;
        return 1;
    }
    // An empty name stands for ZOR.EXE.
    const history_subject subject{line.files.empty() ? std::string() : line.files.front(),
                                  line.rules_offset};
    switch (line.command) {
        case batch_command::history:
            return told(line, list_history(subject), history_words, stopped, out, err);
        case batch_command::undo:
            return told(line,
                        move_in_history(subject, history_move_kind::undo, 0,
                                        move_writer(err, line.folders)),
                        moved_words, stopped, out, err);
        case batch_command::redo:
            return told(line,
                        move_in_history(subject, history_move_kind::redo, 0,
                                        move_writer(err, line.folders)),
                        moved_words, stopped, out, err);
        case batch_command::restore:
            return told(line,
                        move_in_history(subject, history_move_kind::restore, line.version,
                                        move_writer(err, line.folders)),
                        moved_words, stopped, out, err);
        case batch_command::diff: {
            const result<version_comparison, problem> compared =
                compare_with_version(subject, line.version);
            if (!compared) {
                err << problem_words(from_start(line.folders, compared.error()))
                    << game_folder_hint(compared.error(), line.folders);
                return stopped;
            }
            out << version_comparison_words(*compared, from_start(line.folders, game_program_name));
            // A comparison that worked has two statuses: no differences gives rules_same, one or
            // more gives rules_differ. `stopped` is returned when the comparison fails.
            return compared->differences.empty() ? rules_same : rules_differ;
        }
        default:
            break;
    }
    return stopped;
}

}  // namespace

history_writer batch_history_writer(std::ostream& err, const std::vector<std::string>& folders) {
    history_writer writer;
    writer.go_on_without = [&err, folders](const problem& why) {
        err << history_warning_words(from_start(folders, why));
        err.flush();
        // True lets the write go ahead without its version, where move_writer answers false.
        return true;
    };
    return writer;
}

int run_history_command(const command_line& line, std::ostream& out, std::ostream& err) {
    return run_parsed(line, entry_of(line.command).trouble, out, err);
}

}  // namespace zor
