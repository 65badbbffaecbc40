/*
 * Carries out a batch command that has already been parsed and turns its outcome into words and an
 * exit status. run_batch_command picks the handler; the handler calls an operation that returns
 * either a value or a problem, and writes the value's words to out or the problem's to err. File
 * names are passed through line.folders before they are shown, while the operations themselves get
 * the names as they stand on the line. Only import and load may change the model here; the other
 * handlers take it as const.
 */
#include "shell/batch_commands.h"

#include <string>
#include <string_view>
#include <vector>

#include "files/rules_diff.h"
#include "files/text_dump.h"
#include "operations/rules_changes.h"
#include "operations/rules_compare.h"
#include "operations/rules_files.h"
#include "operations/rules_import.h"
#include "operations/saved_games_apply.h"
#include "rules/rules_region.h"
#include "rules/rules_text_write.h"
#include "shell/history_commands.h"
#include "shell/words.h"

namespace zor {
namespace {

// run_diff does not use these two: it has three outcomes to tell apart and returns the rules_diff
// statuses instead.
constexpr int exit_done = 0;
constexpr int exit_stopped = 1;

int run_apply(const rules_model& model, const command_line& line, std::ostream& out,
              std::ostream& err) {
    // Each game's line goes out as soon as it is known, so that a run cut
    // short has told which games it changed.
    const file_name program = from_start(line.folders, game_program_name);
    // Called with the outcome of a saved game: either what was applied or the name of the file
    // that failed. The outcome is const, so its value is copied before the name in it is changed
    // for display.
    const auto tell = [&line, &program, &out, &err](const saved_game_outcome& outcome) {
        if (outcome) {
            saved_game_applied shown = *outcome;
            shown.file = from_start(line.folders, shown.file);
            out << applied_words(shown, program);
            out.flush();
        } else {
            err << apply_failure_words(from_start(line.folders, outcome.error()));
            err.flush();
        }
    };
    // The status comes from this return value alone; tell only reports and keeps no count of
    // failures.
    return apply_units_to_saved_games(model, line.files, tell,
                                      batch_history_writer(err, line.folders))
               ? exit_done
               : exit_stopped;
}

// DUMP, SAVE and EXPORT: the report on standard output for "-", else the
// file written and its name said.
using write_fn = result<file_written, problem> (*)(const rules_model&, const std::string&);
// The report is used only for "-". For a file, write makes the contents from the model itself, so
// callers pass an empty report and spare the work of building it. line.files must then hold at
// least one name.
int write_report(const command_line& line, const rules_model& model, std::string_view report,
                 write_fn write, std::string (*said)(const file_name&), std::ostream& out,
                 std::ostream& err) {
    if (line.reports_to_standard_output()) {
        out << report;
        return exit_done;
    }
    const result<file_written, problem> written = write(model, line.files.front());
    if (!written) {
        err << problem_words(from_start(line.folders, written.error()));
        return exit_stopped;
    }
    out << said(from_start(line.folders, written->name));
    return exit_done;
}

// The length is passed explicitly, so zero bytes inside the region stay in the string instead of
// ending it.
std::string region_text(const rules_model& model) {
    const rules_region_bytes region = join_blocks(model);
    return std::string(reinterpret_cast<const char*>(region.data()), region.size());
}

int run_export_changes(const rules_model& model, const command_line& line, std::ostream& out,
                       std::ostream& err) {
    // A version wins over a file, and 0 means that no version was given. With neither, base keeps
    // its default kind.
    changes_base base;
    if (line.base_version != 0) {
        base.kind = changes_base_kind::version;
        base.version = line.base_version;
    } else if (!line.base_file.empty()) {
        base.kind = changes_base_kind::file;
        base.file = line.base_file;
    }
    // Here the text goes out alone, without the closing words of the file branch, so that standard
    // output holds nothing but the exported rules.
    if (line.reports_to_standard_output()) {
        const result<changes_text, problem> made =
            make_changes_text(model, line.rules_offset, base);
        if (!made) {
            err << problem_words(from_start(line.folders, made.error()));
            return exit_stopped;
        }
        out << made->text;
        return exit_done;
    }
    result<changes_exported, problem> done =
        export_changes(model, line.rules_offset, base, line.files.front());
    if (!done) {
        err << problem_words(from_start(line.folders, done.error()));
        return exit_stopped;
    }
    // Only the names to be shown are rewritten, and only now that the export is done; this is why
    // the result is not const.
    done->file = shown_from_start(line.folders, done->file);
    // Standard input is read from no folder.
    if (!done->from_file.empty() && line.base_file != "-")
        done->from_file = shown_from_start(line.folders, done->from_file);
    out << changes_exported_words(*done);
    return exit_done;
}

int run_import(rules_model& model, game_program_file& game_program, const command_line& line,
               std::ostream& out, std::ostream& err) {
    // The history writer gets err and the folders, so it can report there on its own, apart from
    // the result returned here.
    result<import_done, problem> done =
        import_rules(model, game_program, line.files, batch_history_writer(err, line.folders),
                     line.ignore_was ? was_check::ignored : was_check::conflicts);
    const file_name program = from_start(line.folders, game_program_name);
    if (!done) {
        err << import_failure_words(from_start(line.folders, done.error()), program);
        return exit_stopped;
    }
    // Standard input is read from no folder.
    for (std::size_t i = 0; i < done->files.size() && i < line.files.size(); ++i)
        if (line.files[i] != "-") done->files[i] = shown_from_start(line.folders, done->files[i]);
    out << import_words(*done, program);
    return exit_done;
}

// Differences are a result and not a failure: they are written to out with rules_differ, while a
// comparison that could not be made goes to err with rules_diff_trouble.
int run_diff(const rules_model& model, const command_line& line, std::ostream& out,
             std::ostream& err) {
    result<rules_comparison, problem> compared = compare_rules(model, line.files.front());
    if (!compared) {
        err << problem_words(from_start(line.folders, compared.error()));
        return rules_diff_trouble;
    }
    // A name that stands for standard input belongs to no folder and is shown unchanged.
    if (!compared->other_is_standard_input)
        compared->other = shown_from_start(line.folders, compared->other);
    out << comparison_words(*compared, from_start(line.folders, game_program_name));
    return compared->differences.empty() ? rules_same : rules_differ;
}

}  // namespace

std::optional<int> run_batch_command(const command_line& line, rules_model& model,
                                     game_program_file& game_program, std::ostream& out,
                                     std::ostream& err) {
    switch (line.command) {
        case batch_command::none:
            return std::nullopt;
        case batch_command::dump:
            return write_report(line, model,
                                line.reports_to_standard_output() ? dump_text(model) : "",
                                dump_rules, dumped_words, out, err);
        case batch_command::save:
            // The text is a temporary string that lives until write_report returns, so the
            // string_view parameter stays valid throughout the call. It must not be kept longer.
            return write_report(line, model,
                                line.reports_to_standard_output() ? region_text(model) : "",
                                save_rules, saved_words, out, err);
        case batch_command::load:
            // Success prints nothing and leaves the switch with nullopt, so the caller goes on
            // with the loaded rules; only a failure gives a status.
            if (const result<void, problem> loaded = load_rules(model, line.files.front());
                !loaded) {
                err << problem_words(from_start(line.folders, loaded.error()));
                return exit_stopped;
            }
            return std::nullopt;
        case batch_command::export_text:
            // Both forms of EXPORT share one command value, so the flag has to be looked at before
            // the plain export.
            if (line.changes) return run_export_changes(model, line, out, err);
            return write_report(line, model,
                                line.reports_to_standard_output() ? format_rules_text(model) : "",
                                export_rules, exported_words, out, err);
        case batch_command::import_text:
            return run_import(model, game_program, line, out, err);
        case batch_command::diff:
            return run_diff(model, line, out, err);
        case batch_command::apply:
            return run_apply(model, line, out, err);
        // The history's commands read the files themselves, so run_program
        // runs them before ZOR.EXE's rules are read.
        case batch_command::history:
        case batch_command::undo:
        case batch_command::redo:
        case batch_command::restore:
            return run_history_command(line, out, err);
    }
    // Reached only if command holds a value that none of the cases names. With no default case, a
    // compiler can warn when a new command is not handled above.
    return exit_stopped;
}

}  // namespace zor
