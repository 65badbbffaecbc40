/*
 * Turns rules texts into a checked copy of the rules and writes that copy into the game program
 * once. An import passes through stages, each of which can end it: reading the files, parsing
 * them, looking for conflicts, listing the differences, then encoding and writing. The caller's
 * model is replaced only after the write has succeeded. Parsing one text alone goes straight into
 * the caller's model instead, without a copy.
 */
#include "operations/rules_import.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "base/printable_name.h"
#include "files/named_file_read.h"
#include "rules/encode.h"
#include "rules/rules_differences.h"
#include "rules/rules_text_conflicts.h"
#include "rules/rules_text_read.h"
#include "rules/text_utils.h"

namespace zor {
namespace {

// The errors of the text `file`, which name it.
std::vector<rules_text_error> in_file(std::vector<rules_text_error> errors,
                                      const std::string& file) {
    for (rules_text_error& e : errors) e.file = file;
    return errors;
}

}  // namespace

result<void, problem> read_rules_text_values(const std::vector<std::uint8_t>& content,
                                             const std::string& name, rules_model& model) {
    // The view borrows the bytes of content without copying them; its length comes from the size,
    // so no closing NUL is needed.
    const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    std::vector<rules_text_error> errors = read_rules_text(text, model);
    if (errors.empty()) return {};
    problem p = file_problem(problem_kind::rules_text_errors, name);
    p.text_errors = in_file(std::move(errors), name);
    return failure{std::move(p)};
}

result<import_done, problem> import_rules(rules_model& model, game_program_file& exe,
                                          const std::vector<std::string>& names,
                                          history_writer writer, was_check check) {
    std::vector<named_content> texts;
    for (const std::string& name : names) {
        result<named_content, problem> read = read_named_file(name, file_kind::rules_text);
        // An unreadable file ends the import before any text is parsed, while parse errors are
        // gathered from all the texts first.
        if (!read) return failure{read.error()};
        // No text holds a NUL byte, and a saved game or a program always
        // does: told so, not as the parse error of its first byte.
        if (std::find(read->bytes.begin(), read->bytes.end(), 0) != read->bytes.end())
            return failure{file_problem(problem_kind::not_rules_text, read->shown)};
        texts.push_back(std::move(*read));
    }
    import_done done;
    // The values go into a copy: with any error, the tables and blocks that
    // will be written stay as read. Each text is read onto the values of
    // those before it, which holds no surprise: where two differ, nothing
    // is written.
    rules_model changed = model;
    // Runs parallel to texts: one entry per file, whose values the parse hands on to the conflict
    // checks.
    std::vector<text_given_values> given;
    std::optional<problem> errors;
    for (const named_content& text : texts) {
        done.files.push_back(text.shown);
        given.push_back({text.shown, {}});
        const std::string_view content(reinterpret_cast<const char*>(text.bytes.data()),
                                       text.bytes.size());
        std::vector<rules_text_error> found =
            read_rules_text(content, changed, given.back().values);
        if (found.empty()) continue;
        // The problem takes the name of the first text with errors, and later ones only add to its
        // list. With errors in the second and third of three texts, it is named for the second and
        // holds the errors of both.
        if (!errors) errors = file_problem(problem_kind::rules_text_errors, text.shown);
        for (rules_text_error& e : in_file(std::move(found), text.shown))
            errors->text_errors.push_back(std::move(e));
    }
    if (errors) return failure{std::move(*errors)};
    std::vector<rules_text_conflict> conflicts;
    // Checked against model, since changed already holds the new values.
    if (check == was_check::conflicts)
        conflicts = list_was_conflicts(model, game_program_name, given);
    for (rules_text_conflict& c : list_value_conflicts(given)) conflicts.push_back(std::move(c));
    if (!conflicts.empty()) {
        problem p = file_problem(problem_kind::rules_text_conflicts, done.files.back());
        p.conflicts = std::move(conflicts);
        return failure{std::move(p)};
    }
    const std::vector<rules_difference> differences = list_rules_differences(model, changed);
    // Success without a write: values and records stay 0 and backup stays empty.
    if (differences.empty()) return done;

    // The texts changed only the edit tables, so the raw blocks must be brought up to date before
    // they are written.
    encode_all_tables(changed);
    // Replaces any label the caller set: plain names a.txt and b.txt give "IMPORT a.txt b.txt".
    writer.label = "IMPORT";
    for (const std::string& file : done.files) writer.label += " " + printable_name(file);
    const write_outcome written =
        write_rules_region(changed, exe, game_program_changed_advice_batch, writer);
    if (!written) return failure{written.failure};
    model = std::move(changed);
    const changes_count count = count_changes(differences);
    done.values = count.values;
    done.records = count.records;
    done.backup = written.backup_made;
    return done;
}

result<import_done, problem> import_rules(rules_model& model, game_program_file& exe,
                                          const std::string& name, history_writer writer) {
    return import_rules(model, exe, std::vector<std::string>{name}, std::move(writer),
                        was_check::conflicts);
}

}  // namespace zor
