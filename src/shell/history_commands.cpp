#include "shell/history_commands.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>

#include "base/ascii_case.h"
#include "base/printable_name.h"
#include "files/file_error.h"
#include "files/file_messages.h"
#include "files/history_states.h"
#include "files/history_store.h"
#include "files/history_versions.h"
#include "files/rules_diff.h"
#include "rules/rules_differences.h"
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

std::string time_text(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string values_text(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " value" : " values") + " changed";
}

// A state as HISTORY and the moves name it: "version 3 (IMPORT C.TOML,
// 2026-12-17 14:05)".
std::string state_text(const history_state& state) {
    return "version " + std::to_string(state.number) + " (" + printable_name(state.label) + ", " +
           time_text(state.time) + ")";
}

// The file's states and moves, and the state it is in now (none: it
// equals no kept state).
struct file_states {
    history_store store;
    std::vector<history_state> states;
    std::vector<history_move> moves;
    std::optional<history_state> current;
};

std::optional<file_states> read_states(const versioned_file& file, std::ostream& out) {
    auto store = history_store::open(file.folder, history_store::access::read);
    const auto fail = [&out](const history_problem& problem) -> std::optional<file_states> {
        print_report(out, history_problem_text(problem));
        return std::nullopt;
    };
    if (!store) return fail(store.error());
    auto states = store->list_states(file.name);
    if (!states) return fail(states.error());
    auto moves = store->list_moves(file.name);
    if (!moves) return fail(moves.error());
    auto current = store->find_state(file.name, file.now);
    if (!current) return fail(current.error());
    return file_states{std::move(*store), std::move(*states), std::move(*moves),
                       std::move(*current)};
}

// How many values a state changed from the one it was made from: as kept,
// or counted from both states' bytes.
std::optional<std::size_t> changes_of(const versioned_file& file, const file_states& states,
                                      const history_state& state) {
    if (state.changed) return static_cast<std::size_t>(*state.changed);
    if (state.made_from == 0 || find_numbered(states.states, state.made_from) == nullptr)
        return std::nullopt;
    const auto was = states.store.state_bytes(file.name, state.made_from);
    const auto now = states.store.state_bytes(file.name, state.number);
    if (!was || !now || !fits_version(file, *was) || !fits_version(file, *now)) return std::nullopt;
    return count_changed_values(file, *was, *now);
}

const char* move_word(history_move_kind kind) {
    switch (kind) {
        case history_move_kind::undo:
            return "UNDO";
        case history_move_kind::redo:
            return "REDO";
        case history_move_kind::restore:
            return "RESTORE";
    }
    return "UNDO";
}

int list_states(const versioned_file& file, const file_states& states, std::ostream& out) {
    const std::string shown = printable_name(file.shown);
    if (states.states.empty()) {
        out << shown << ": no versions kept in " << history_file_name << '\n';
        return 0;
    }
    if (!states.current) out << shown << " is none of these versions (changed outside zoredit)\n";
    // Newest first, states and moves in the order they were kept.
    auto state = states.states.rbegin();
    auto move = states.moves.rbegin();
    while (state != states.states.rend() || move != states.moves.rend()) {
        const bool move_next = move != states.moves.rend() &&
                               (state == states.states.rend() || move->order > state->order);
        if (move_next) {
            const history_state* to = find_numbered(states.states, move->to);
            out << "-  " << time_text(move->time) << "  " << move_word(move->kind) << " to "
                << (to != nullptr ? state_text(*to) : "version " + std::to_string(move->to))
                << '\n';
            ++move;
            continue;
        }
        out << state->number << "  " << time_text(state->time) << "  "
            << printable_name(state->label);
        if (const auto changed = changes_of(file, states, *state))
            out << ": " << values_text(*changed);
        if (states.current && states.current->number == state->number)
            out << " (" << shown << " is this version now)";
        out << '\n';
        ++state;
    }
    return 0;
}

int move_to(versioned_file& file, const file_states& states, history_move_kind kind,
            std::int64_t to, std::ostream& out, std::ostream& err) {
    const std::string shown = printable_name(file.shown);
    const history_state* target = find_numbered(states.states, to);
    if (target == nullptr) {
        const char* what = kind == history_move_kind::undo   ? "nothing to undo"
                           : kind == history_move_kind::redo ? "nothing to redo"
                                                             : nullptr;
        if (what != nullptr)
            out << shown << ": " << what << " in " << history_file_name << '\n';
        else
            print_report(out,
                         file_error_text(history_file_name,
                                         "no version @" + std::to_string(to) + " of " + shown));
        return 1;
    }
    const auto bytes = states.store.state_bytes(file.name, to);
    if (!bytes) {
        print_report(out, history_problem_text(bytes.error()));
        return 1;
    }
    if (!holds_rules(file, *bytes)) {
        print_report(
            out, file_error_text(history_file_name, state_text(*target) + " of " + shown +
                                                        " holds no rules; nothing was written"));
        return 1;
    }
    if (states.current && states.current->number == to) {
        out << shown << " is " << state_text(*target) << " already\n";
        return 0;
    }
    const std::size_t changed = count_changed_values(file, file.now, *bytes);
    history_writer writer;
    writer.label = move_word(kind);
    writer.move = history_move_to{kind, to};
    // Moving away from a state that is not kept would lose it: without the
    // history, nothing is written.
    writer.go_on_without = [&err](const std::string& why) {
        err << "zoredit: " << why << '\n';
        err.flush();
        return false;
    };
    const write_outcome written = write_version(
        file, *bytes, [&out](const std::string& text) { print_report(out, text); }, writer);
    if (!written) return 1;
    const char* where = kind == history_move_kind::undo   ? "back to "
                        : kind == history_move_kind::redo ? "forward to "
                                                          : "now ";
    out << shown << ": " << where << state_text(*target) << "; " << values_text(changed) << '\n';
    if (!written.backup_made.empty()) out << backup_note(shown, written.backup_made) << '\n';
    return 0;
}

int diff_with_state(const versioned_file& file, const file_states& states, long number,
                    std::ostream& out) {
    const history_state* current = states.current ? &*states.current : nullptr;
    const std::int64_t wanted =
        number > 0
            ? number
            : state_back(states.states, current, last_written_state(states.states, states.moves),
                         static_cast<int>(-number));
    const history_state* found = find_numbered(states.states, wanted);
    std::vector<std::uint8_t> bytes;
    if (found != nullptr) {
        if (auto kept = states.store.state_bytes(file.name, wanted)) bytes = std::move(*kept);
    }
    if (found == nullptr || !holds_rules(file, bytes)) {
        print_report(out, file_error_text(history_file_name,
                                          "no version @" + std::to_string(number) + " of ZOR.EXE"));
        return rules_diff_trouble;
    }
    return print_differences(
        list_rules_differences(file.model, rules_of_version(file.model, bytes)),
        diff_side_game_program,
        "version " + std::to_string(found->number) + " (" + found->label + ", " +
            time_text(found->time) + ")",
        out);
}

int run_parsed(const history_command_line& line, int stopped, std::ostream& out,
               std::ostream& err) {
    if (line.command == history_command::restore && line.version == 0) {
        out << "RESTORE takes a version's number, as HISTORY lists them: zoredit RESTORE @2\n";
        return 1;
    }
    versioned_file file;
    if (!read_versioned_file(line.save, line.rules_offset, file, out,
                             [&out](const problem& p) { out << problem_words(p); }))
        return stopped;
    std::optional<file_states> states = read_states(file, out);
    if (!states) return stopped;
    const history_state* current = states->current ? &*states->current : nullptr;
    switch (line.command) {
        case history_command::list:
            return list_states(file, *states, out);
        case history_command::undo:
            return move_to(file, *states, history_move_kind::undo,
                           undo_state(states->states, current,
                                      last_written_state(states->states, states->moves)),
                           out, err);
        case history_command::redo:
            return move_to(file, *states, history_move_kind::redo,
                           redo_state(states->states, current), out, err);
        case history_command::restore:
            return move_to(file, *states, history_move_kind::restore, line.version, out, err);
        case history_command::diff:
            return diff_with_state(file, *states, line.version, out);
    }
    return stopped;
}

}  // namespace

history_writer batch_history_writer(std::ostream& err) {
    history_writer writer;
    writer.go_on_without = [&err](const std::string& why) {
        err << "zoredit: " << why << '\n';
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
