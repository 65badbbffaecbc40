#include "shell/words.h"

#include <ctime>
#include <filesystem>

#include "files/file_descriptor.h"
#include "files/file_error.h"
#include "files/file_limits.h"
#include "files/file_messages.h"
#include "files/history_store.h"
#include "files/named_file_read.h"
#include "files/rules_diff.h"
#include "rules/rules_region.h"

namespace zor {
namespace {

std::string_view kind_words(file_kind what) {
    switch (what) {
        case file_kind::game_program:
            return file_kinds::game_program;
        case file_kind::saved_game:
            return file_kinds::saved_game;
        case file_kind::rules_text:
            return file_kinds::rules_text;
        case file_kind::rules_data:
            return file_kinds::rules_data;
        case file_kind::any_rules:
            return file_kinds::any_rules;
    }
    return file_kinds::any_rules;
}

std::string reason_of(const problem& p) {
    switch (p.kind) {
        case problem_kind::system_error:
            return error_reason(p.error_number);
        case problem_kind::too_large:
            return too_large_text(kind_words(p.what), p.size);
        case problem_kind::too_large_input:
            return too_large_input_text(kind_words(p.what));
        case problem_kind::too_short:
            return "a rules data file holds 4768 bytes, this one " + std::to_string(p.size) +
                   "; nothing was loaded";
        case problem_kind::not_rules_data:
            return "not a rules data file (it does not begin with the rules region)";
        case problem_kind::region_cut_short:
            return "rules region is cut short";
        case problem_kind::no_rules_found:
            return "no rules found (not a rules text, a rules data file, a game program or a "
                   "saved game)";
        default:
            return "";
    }
}

std::string counted(std::size_t count, std::string_view one) {
    std::string text = std::to_string(count) + " ";
    text += one;
    if (count != 1) text += 's';
    return text;
}

std::string hint_line(std::int64_t offset) {
    const std::string number = std::to_string(offset);
    return "The rules seem to be at offset " + number + "; try: zoredit " + number + "\n";
}

std::string time_text(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

// A state as HISTORY and the moves name it: "version 3 (IMPORT C.TOML,
// 2026-12-17 14:05)".
std::string state_text(std::int64_t number, std::string_view label, std::int64_t time) {
    return "version " + std::to_string(number) + " (" + printable_name(label) + ", " +
           time_text(time) + ")";
}

std::string state_text(const history_state& state) {
    return state_text(state.number, state.label, state.time);
}

std::string history_error(std::string_view text) {
    return file_error_text(history_file_name, text);
}

std::string line_after_name(std::string_view before, std::string_view name) {
    return std::string(before) + printable_name(name) + "\n";
}

}  // namespace

std::string problem_line(const problem& p) {
    switch (p.kind) {
        case problem_kind::tables_not_located:
            return "Could not locate tables";
        case problem_kind::rules_text_errors:
            return p.details.empty() ? std::string() : p.details.front();
        case problem_kind::name_ambiguous:
        case problem_kind::target_refused:
        case problem_kind::write_failed:
        case problem_kind::history_unusable:
            return p.sentence;
        case problem_kind::nothing_to_undo:
            return printable_name(p.file) + ": nothing to undo in " + history_file_name;
        case problem_kind::nothing_to_redo:
            return printable_name(p.file) + ": nothing to redo in " + history_file_name;
        case problem_kind::version_missing:
            return history_error("no version @" + std::to_string(p.version) + " of " +
                                 printable_name(p.file));
        case problem_kind::version_without_rules:
            return history_error(state_text(p.version, p.version_label, p.version_time) + " of " +
                                 printable_name(p.file) + " holds no rules; nothing was written");
        default:
            return file_error_text(p.file, reason_of(p));
    }
}

std::string problem_words(const problem& p) {
    if (p.kind == problem_kind::tables_not_located) {
        std::string text = problem_line(p) + "\n";
        for (const std::int64_t offset : p.hints) text += hint_line(offset);
        return text;
    }
    if (p.kind == problem_kind::rules_text_errors) {
        std::string text;
        for (std::size_t i = 0; i < p.details.size() && i < errors_shown; ++i)
            text += p.details[i] + "\n";
        if (p.details.size() > errors_shown)
            text += "... and " + counted(p.details.size() - errors_shown, "more error") + "\n";
        return text;
    }
    // Nothing is wrong with a file when there is nothing to move to.
    if (p.kind == problem_kind::nothing_to_undo || p.kind == problem_kind::nothing_to_redo)
        return problem_line(p) + "\n";
    return problem_line(p) + "\n\n";
}

std::string shown_from_start(const std::vector<std::string>& folders, std::string_view name) {
    if (folders.empty()) return std::string(name);
    // A folder or name that is absolute starts again from the root, as
    // each -C does; "game/../mod.toml" reads as the user finds it.
    std::filesystem::path shown;
    for (const std::string& folder : folders) shown /= folder;
    shown /= std::string(name);
    return shown.lexically_normal().string();
}

problem from_start(const std::vector<std::string>& folders, problem p) {
    if (!p.file.empty() && p.file != standard_input_name)
        p.file = shown_from_start(folders, p.file);
    return p;
}

std::string dumped_words(std::string_view name) { return line_after_name("Dumped to ", name); }
std::string saved_words(std::string_view name) { return line_after_name("Data written to ", name); }
std::string exported_words(std::string_view name) { return line_after_name("Exported to ", name); }

std::string import_words(const import_done& done) {
    const std::string shown = printable_name(done.file);
    if (done.values == 0) return shown + ": no changes; ZOR.EXE not written\n";
    std::string text = shown + ": " + counted(done.values, "value") + " changed in " +
                       counted(done.records, "record") + "; ZOR.EXE updated\n";
    if (!done.backup.empty()) text += backup_note(game_program_name, done.backup) + "\n";
    return text;
}

std::string import_failure_words(const problem& p) {
    std::string text = problem_words(p);
    if (p.kind == problem_kind::rules_text_errors)
        text += printable_name(p.file) + ": ZOR.EXE not written\n";
    return text;
}

std::string applied_words(const saved_game_applied& done) {
    const std::string shown = printable_name(done.file);
    if (done.changed == 0) return shown + ": " + std::string(messages::saved_game_matches) + "\n";
    std::string text = shown + ": " + counted(done.changed, "value") + " changed\n";
    if (!done.backup.empty()) text += backup_note(shown, done.backup) + "\n";
    return text;
}

std::string apply_failure_words(const problem& p) { return problem_line(p) + "\n"; }

std::string update_note(const update_done& done) {
    std::string text(done.already_held ? update_unneeded_note : update_done_note);
    if (!done.backup.empty()) text += ". " + backup_note(game_program_name, done.backup);
    return text;
}

std::vector<std::string> saved_units_note(const units_saved& saved) {
    const std::string shown = printable_name(saved.file);
    std::vector<std::string> lines;
    if (saved.already_held) {
        lines.push_back(shown + " already holds these values; nothing was written");
    } else {
        lines.push_back(shown + " updated: " + counted(saved.values, "value") + " in " +
                        counted(saved.units, "unit"));
    }
    if (!saved.backup.empty()) lines.push_back(backup_note(saved.file, saved.backup));
    return lines;
}

std::string history_words(const history_listing& listing) {
    const std::string shown = printable_name(listing.file);
    if (listing.entries.empty())
        return shown + ": no versions kept in " + std::string(history_file_name) + "\n";
    std::string text;
    if (listing.outside) text += shown + " is none of these versions (changed outside zoredit)\n";
    for (const history_entry& entry : listing.entries) {
        if (entry.is_move) {
            text += "-  " + time_text(entry.time) + "  " + move_word(entry.move) + " to " +
                    (entry.to_state ? state_text(*entry.to_state)
                                    : "version " + std::to_string(entry.number)) +
                    "\n";
            continue;
        }
        text += std::to_string(entry.number) + "  " + time_text(entry.time) + "  " +
                printable_name(entry.label);
        if (entry.changed) text += ": " + counted(*entry.changed, "value") + " changed";
        if (entry.current) text += " (" + shown + " is this version now)";
        text += "\n";
    }
    return text;
}

std::string moved_words(const history_moved& moved) {
    const std::string shown = printable_name(moved.file);
    if (moved.already) return shown + " is " + state_text(moved.to) + " already\n";
    const char* where = moved.kind == history_move_kind::undo   ? "back to "
                        : moved.kind == history_move_kind::redo ? "forward to "
                                                                : "now ";
    std::string text = shown + ": " + where + state_text(moved.to) + "; " +
                       counted(moved.changed, "value") + " changed\n";
    if (!moved.backup.empty()) text += backup_note(shown, moved.backup) + "\n";
    return text;
}

std::string version_comparison_words(const version_comparison& compared) {
    const history_state& v = compared.version;
    return differences_text(
        compared.differences, diff_side_game_program,
        "version " + std::to_string(v.number) + " (" + v.label + ", " + time_text(v.time) + ")");
}

std::string history_warning_words(std::string_view why) {
    return "zoredit: " + std::string(why) + "\n";
}

}  // namespace zor
