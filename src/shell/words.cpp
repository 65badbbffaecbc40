#include "shell/words.h"

#include "files/file_descriptor.h"
#include "files/file_error.h"
#include "files/file_limits.h"
#include "files/file_messages.h"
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
            return p.sentence;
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
    return problem_line(p) + "\n\n";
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

}  // namespace zor
