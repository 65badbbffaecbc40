/*
 * Turns the arguments into one of four rules commands, reads the rules region from the game
 * program, and hands the model to the code that does the work. Parsing only decides whether the
 * words belong here; a missing or forbidden file is reported later, as a failure of the command.
 * Results go to one stream and warnings to the other, and the exit status passes through a final
 * output check on every path.
 */
#include "shell/rules_commands.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "files/file_messages.h"
#include "files/game_program.h"
#include "files/rules_diff.h"
#include "files/rules_text_file.h"
#include "files/saved_game_apply.h"
#include "files/write_target.h"
#include "rules/rules_region.h"
#include "rules/text_utils.h"
#include "shell/batch_output.h"
#include "shell/command_line.h"
#include "shell/history_commands.h"
#include "shell/shell_messages.h"

namespace zor {
namespace {

enum class rules_command { export_text, import_text, diff, apply };

// Words are stored in upper case because the typed word is converted before the comparison, so
// "export" and "Export" both match.
constexpr std::array<std::pair<std::string_view, rules_command>, 4> rules_command_words{{
    {"EXPORT", rules_command::export_text},
    {"IMPORT", rules_command::import_text},
    {"DIFF", rules_command::diff},
    {"APPLY", rules_command::apply},
}};

struct rules_command_line {
    // Stays -1 when no offset was typed.
    std::int32_t rules_offset = -1;
    rules_command command = rules_command::export_text;
    std::vector<std::string> files;    // as typed; each command looks them up
    std::vector<std::string> ignored;  // words after the one file of EXPORT, IMPORT or DIFF
};

// An empty result means only that no command word was found. A command without files still parses,
// so the caller can report the missing name instead of trying other commands.
std::optional<rules_command_line> parse_rules_command(const std::vector<std::string>& args) {
    if (args.empty()) return std::nullopt;
    rules_command_line line;
    std::size_t word_at = 0;
    const std::int32_t offset = parse_offset(args[0]);
    // A first word that does not give at least 1 is tried as the command itself. If it gives 4096,
    // as in "4096 EXPORT a.txt b.txt", the command is read from index 1, a.txt becomes the file
    // and b.txt is ignored.
    if (offset >= 1) {
        line.rules_offset = offset;
        word_at = 1;
    }
    if (word_at >= args.size()) return std::nullopt;
    const std::string word = to_upper_ascii(args[word_at]);
    const auto found = std::find_if(rules_command_words.begin(), rules_command_words.end(),
                                    [&word](const auto& entry) { return entry.first == word; });
    if (found == rules_command_words.end()) return std::nullopt;
    line.command = found->second;
    for (std::size_t i = word_at + 1; i < args.size(); ++i) {
        // One file each, APPLY excepted; more are ignored, as after DUMP.
        if (line.command == rules_command::apply || line.files.empty()) {
            line.files.push_back(args[i]);
        } else {
            line.ignored.push_back(args[i]);
        }
    }
    return line;
}

int run_apply(const rules_model& model, const std::vector<std::string>& files, std::ostream& out,
              std::ostream& err) {
    // One failure does not stop the rest: if the second of three files fails, the third is still
    // tried and the status is 1.
    bool all_done = true;
    for (const std::string& name : files) {
        if (!apply_units_to_saved_game(model, name, out, batch_history_writer(err)))
            all_done = false;
        // Each file's line is out before the next file is touched, so a
        // run cut short still told which saved games it changed.
        out.flush();
    }
    return all_done ? 0 : 1;
}

// The checks run before the rules are read, so a refused file name costs no file access to the
// region and changes nothing. The stopped value is the status for every early return.
int run_parsed_command(const rules_command_line& line, int stopped, std::ostream& out,
                       std::ostream& err) {
    if (line.files.empty()) {
        out << messages::file_name_missing;
        return stopped;
    }
    const std::string& file = line.files.front();
    // Keeps EXPORT from writing over the game program and the others from reading it as text. A
    // dash is exempt because it stands for a standard stream, and APPLY because its files are
    // looked up one by one.
    if (line.command != rules_command::apply && file != "-" && names_game_program(file)) {
        out << messages::game_program_refused;
        return stopped;
    }
    for (const std::string& word : line.ignored) err << messages::ignoring_word(word);
    // Puts the warnings out before the command starts its own output.
    err.flush();
    rules_model model;
    model.rules_offset = line.rules_offset;
    game_program_file game_program;
    // With EXPORT's text on standard output, a message there would end up
    // in the file it is redirected to.
    const bool text_to_standard_output = line.command == rules_command::export_text && file == "-";
    if (!read_rules_region(model, text_to_standard_output ? err : out, game_program))
        return stopped;

    switch (line.command) {
        case rules_command::export_text:
            return export_rules_text(model, file, out) ? 0 : 1;
        case rules_command::import_text:
            return import_rules_text(model, game_program, file, out, batch_history_writer(err)) ? 0
                                                                                                : 1;
        // Passed on unchanged, since a comparison has more outcomes than the success or failure of
        // the other commands.
        case rules_command::diff:
            return diff_rules(model, file, out);
        case rules_command::apply:
            return run_apply(model, line.files, out, err);
    }
    // Reached only if the command holds a value outside the four cases.
    return stopped;
}

}  // namespace

std::optional<int> run_rules_command(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err) {
    const std::optional<rules_command_line> line = parse_rules_command(args);
    if (!line) return std::nullopt;
    // DIFF's trouble is 2, as diff(1)'s; every other stop is 1.
    const int stopped = line->command == rules_command::diff ? rules_diff_trouble : 1;
    // Starts as the failure status, so an exception leaves 2 for DIFF and 1 for the others.
    int status = stopped;
    try {
        status = run_parsed_command(*line, stopped, out, err);
    } catch (const std::exception& error) {
        err << unexpected_failure_text(error) << '\n';
    }
    // Runs after success and failure alike, since a status counts only once the output was really
    // written.
    return finish_batch_output(status, stopped, out, err);
}

}  // namespace zor
