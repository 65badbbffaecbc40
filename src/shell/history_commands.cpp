#include "shell/history_commands.h"

#include <cctype>
#include <cstdlib>

#include "base/ascii_case.h"
#include "files/rules_diff.h"
#include "operations/history_operations.h"
#include "shell/command_line.h"
#include "shell/words.h"

namespace zor {
namespace {

enum class history_command { list, undo, redo, restore, diff };

struct history_command_line {
    std::int32_t rules_offset = -1;
    history_command command = history_command::list;
    std::string save;  // empty: ZOR.EXE
    long version = 0;  // RESTORE @N, DIFF @N
};

// The word after RESTORE or DIFF: "@N", or for DIFF "@-N"; 0 for any
// other word (there is no version 0).
long version_word(const std::string& word) {
    if (word.size() < 2 || word[0] != '@') return 0;
    char* end = nullptr;
    const long number = std::strtol(word.c_str() + 1, &end, 10);
    if (*end != '\0' || !(std::isdigit(static_cast<unsigned char>(word.back())))) return 0;
    return number;
}

std::optional<history_command_line> parse_history_command(const std::vector<std::string>& args) {
    history_command_line line;
    std::size_t at = 0;
    if (!args.empty() && parse_offset(args[0]) >= 1) {
        line.rules_offset = parse_offset(args[0]);
        at = 1;
    }
    if (at >= args.size()) return std::nullopt;
    const std::string word = to_upper_ascii(args[at]);
    std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(at + 1), args.end());
    if (word == "DIFF" || word == "RESTORE") {
        const long number = rest.empty() ? 0 : version_word(rest[0]);
        // RESTORE is nothing but this command: a word it cannot take is
        // told here, where DIFF's goes on to be a file's name.
        if (word == "RESTORE" && number <= 0) {
            line.command = history_command::restore;
            line.version = 0;
            return line;
        }
        if (number == 0) return std::nullopt;
        line.command = word == "DIFF" ? history_command::diff : history_command::restore;
        line.version = number;
        if (word == "RESTORE" && rest.size() > 1) line.save = rest[1];
        return line;
    }
    if (word == "HISTORY") {
        line.command = history_command::list;
    } else if (word == "UNDO") {
        line.command = history_command::undo;
    } else if (word == "REDO") {
        line.command = history_command::redo;
    } else {
        return std::nullopt;
    }
    for (const std::string& extra : rest) {
        if (line.command == history_command::undo && extra == "--redo") {
            line.command = history_command::redo;
        } else if (line.save.empty()) {
            line.save = extra;
        }
    }
    return line;
}

// How a move's write goes on when its state cannot be kept: moving away
// from a state that is not kept would lose it, so without the history
// nothing is written.
history_writer move_writer(std::ostream& err) {
    history_writer writer;
    writer.go_on_without = [&err](const std::string& why) {
        err << history_warning_words(why);
        err.flush();
        return false;
    };
    return writer;
}

// The command's outcome: its words on standard output, or its problem on
// standard error and the status `stopped`.
template <typename T>
int told(const result<T, problem>& outcome, std::string (*words)(const T&), int stopped,
         std::ostream& out, std::ostream& err) {
    if (!outcome) {
        err << problem_words(outcome.error());
        return stopped;
    }
    out << words(*outcome);
    return 0;
}

int run_parsed(const history_command_line& line, int stopped, std::ostream& out,
               std::ostream& err) {
    if (line.command == history_command::restore && line.version == 0) {
        err << messages::restore_needs_version;
        return 1;
    }
    const history_subject subject{line.save, line.rules_offset};
    switch (line.command) {
        case history_command::list:
            return told(list_history(subject), history_words, stopped, out, err);
        case history_command::undo:
            return told(move_in_history(subject, history_move_kind::undo, 0, move_writer(err)),
                        moved_words, stopped, out, err);
        case history_command::redo:
            return told(move_in_history(subject, history_move_kind::redo, 0, move_writer(err)),
                        moved_words, stopped, out, err);
        case history_command::restore:
            return told(move_in_history(subject, history_move_kind::restore, line.version,
                                        move_writer(err)),
                        moved_words, stopped, out, err);
        case history_command::diff: {
            const result<version_comparison, problem> compared =
                compare_with_version(subject, line.version);
            if (!compared) {
                err << problem_words(compared.error());
                return stopped;
            }
            out << version_comparison_words(*compared);
            return compared->differences.empty() ? rules_same : rules_differ;
        }
    }
    return stopped;
}

}  // namespace

history_writer batch_history_writer(std::ostream& err) {
    history_writer writer;
    writer.go_on_without = [&err](const std::string& why) {
        err << history_warning_words(why);
        err.flush();
        return true;
    };
    return writer;
}

std::optional<int> run_history_command(const std::vector<std::string>& args, std::ostream& out,
                                       std::ostream& err) {
    const std::optional<history_command_line> line = parse_history_command(args);
    if (!line) return std::nullopt;
    const int stopped = line->command == history_command::diff ? rules_diff_trouble : 1;
    return run_parsed(*line, stopped, out, err);
}

}  // namespace zor
