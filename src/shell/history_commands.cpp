#include "shell/history_commands.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <functional>

#include "files/file_error.h"
#include "files/file_messages.h"
#include "files/history_versions.h"
#include "files/rules_diff.h"
#include "rules/rules_differences.h"
#include "rules/text_utils.h"
#include "shell/command_line.h"

namespace zor {
namespace {

enum class history_command { list, undo, redo, diff };

struct history_command_line {
    std::int32_t rules_offset = -1;
    history_command command = history_command::list;
    std::string save;    // empty: ZOR.EXE
    long diff_with = 0;  // DIFF @N
};

// DIFF's word after it: "@N" or "@-N".
std::optional<long> version_word(const std::string& word) {
    if (word.size() < 2 || word[0] != '@') return std::nullopt;
    char* end = nullptr;
    const long number = std::strtol(word.c_str() + 1, &end, 10);
    if (*end != '\0' || number == 0 || !(std::isdigit(static_cast<unsigned char>(word.back()))))
        return std::nullopt;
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
    if (word == "DIFF") {
        const std::optional<long> number = rest.empty() ? std::nullopt : version_word(rest[0]);
        if (!number) return std::nullopt;
        line.command = history_command::diff;
        line.diff_with = *number;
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

struct file_versions {
    folder_history history;
    std::vector<const history_record*> records;
    history_position position;
};

// The file's history, with what was left out of it told on err; its
// versions' bytes are kept where keeps_bytes says so (empty: all).
bool read_versions(const versioned_file& file, file_versions& versions, std::ostream& out,
                   std::ostream& err,
                   const std::function<bool(const history_record&)>& keeps_bytes = {}) {
    if (std::string why = read_history(file.folder, versions.history, keeps_bytes); !why.empty()) {
        print_report(out, why);
        return false;
    }
    for (const std::string& note : versions.history.notes) err << "zoredit: " << note << '\n';
    err.flush();
    versions.records = records_of(versions.history, file.name);
    versions.position = place_in_history(versions.records);
    return true;
}

// What the write after each record changed: as the record says, or, for
// a record kept without the count, from its bytes to the next version's
// (or to the file as it is now), each run of them decoded once.
std::vector<std::size_t> changes_after(const versioned_file& file, const file_versions& versions) {
    const std::vector<const history_record*>& records = versions.records;
    std::vector<std::size_t> counts(records.size());
    for (std::size_t i = 0; i < records.size();) {
        if (records[i]->changed) {
            counts[i] = *records[i]->changed;
            ++i;
            continue;
        }
        std::vector<std::span<const std::uint8_t>> states;
        std::size_t end = i;
        for (; end < records.size() && !records[end]->changed; ++end)
            states.emplace_back(records[end]->bytes);
        states.emplace_back(end < records.size()
                                ? std::span<const std::uint8_t>(records[end]->bytes)
                                : std::span<const std::uint8_t>(file.now));
        const std::vector<std::size_t> counted = count_changes_along(file, states);
        std::copy(counted.begin(), counted.end(), counts.begin() + static_cast<std::ptrdiff_t>(i));
        i = end;
    }
    return counts;
}

int list_versions(const versioned_file& file, const file_versions& versions, std::ostream& out) {
    const std::string shown = printable_name(file.shown);
    if (versions.records.empty()) {
        out << shown << ": no versions kept in " << history_file_name << '\n';
        return 0;
    }
    const auto& line = versions.position.line;
    const std::size_t now_at =
        versions.position.at < line.size() ? line[versions.position.at] : versions.records.size();
    const std::vector<std::size_t> changes = changes_after(file, versions);
    for (std::size_t i = versions.records.size(); i-- > 0;) {
        const history_record& record = *versions.records[i];
        out << record.version << "  " << time_text(record.time) << "  "
            << printable_name(record.writer) << ": " << values_text(changes[i]);
        if (i == now_at) out << " (" << shown << " is this version now)";
        out << '\n';
    }
    return 0;
}

int step(versioned_file& file, const file_versions& versions, bool back, std::ostream& out,
         std::ostream& err) {
    const std::string shown = printable_name(file.shown);
    const std::optional<std::size_t> to =
        step_in_history(versions.records, versions.position, file.now, back);
    if (!to) {
        out << shown << ": nothing to " << (back ? "undo" : "redo") << " in " << history_file_name
            << '\n';
        return 1;
    }
    const history_record& record = *versions.records[*to];
    if (!fits_version(file, record.bytes)) {
        out << file_error_text(history_file_name, "version " + std::to_string(record.version) +
                                                      " of " + shown + " has the wrong size")
            << '\n';
        return 1;
    }
    const std::size_t changed = count_changed_values(file, file.now, record.bytes);
    history_writer writer = batch_history_writer(err);
    writer.label = back ? "UNDO" : "REDO";
    writer.kind = back ? history_kind::undo : history_kind::redo;
    writer.restores = record.version;
    const write_outcome written = write_version(
        file, record.bytes, [&out](const std::string& text) { print_report(out, text); }, writer);
    if (!written) return 1;
    out << shown << ": " << (back ? "back" : "forward") << " to version " << record.version
        << " (before " << printable_name(record.writer) << ", " << time_text(record.time) << "); "
        << values_text(changed) << '\n';
    if (!written.backup_made.empty()) out << backup_note(shown, written.backup_made) << '\n';
    return 0;
}

int diff_with_version(const versioned_file& file, const file_versions& versions, long number,
                      std::ostream& out) {
    const auto& records = versions.records;
    const history_record* found = nullptr;
    if (number < 0 && static_cast<std::size_t>(-number) <= records.size()) {
        found = records[records.size() - static_cast<std::size_t>(-number)];
    }
    for (const history_record* record : records)
        if (number > 0 && record->version == static_cast<unsigned long>(number)) found = record;
    if (found == nullptr || !fits_version(file, found->bytes)) {
        print_report(out, file_error_text(history_file_name,
                                          "no version @" + std::to_string(number) + " of ZOR.EXE"));
        return rules_diff_trouble;
    }
    // The version as HISTORY lists it: its number, what replaced it, when.
    const std::string side = "version " + std::to_string(found->version) + " (" + found->writer +
                             ", " + time_text(found->time) + ")";
    return print_differences(
        list_rules_differences(file.model, rules_of_version(file.model, found->bytes)),
        diff_side_game_program, side, out);
}

int run_parsed(const history_command_line& line, int stopped, std::ostream& out,
               std::ostream& err) {
    versioned_file file;
    if (!read_versioned_file(line.save, line.rules_offset, file, out)) return stopped;
    if (line.command == history_command::list) return list_history(file, out, err);
    file_versions versions;
    if (!read_versions(file, versions, out, err)) return stopped;
    switch (line.command) {
        case history_command::list:
            break;
        case history_command::undo:
        case history_command::redo:
            return step(file, versions, line.command == history_command::undo, out, err);
        case history_command::diff:
            return diff_with_version(file, versions, line.diff_with, out);
    }
    return stopped;
}

}  // namespace

int list_history(const versioned_file& file, std::ostream& out, std::ostream& err) {
    // Only the bytes that changes_after counts from: those of the file's
    // versions kept without their count, and of the version after each.
    bool after_uncounted = false;
    const auto keeps_bytes = [&file, &after_uncounted](const history_record& record) {
        if (record.file != file.name) return false;
        const bool keeps = !record.changed || after_uncounted;
        after_uncounted = !record.changed;
        return keeps;
    };
    file_versions versions;
    if (!read_versions(file, versions, out, err, keeps_bytes)) return 1;
    return list_versions(file, versions, out);
}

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
