/*
 * Carries the rules out to an editable text and back into the game program. An import runs in a
 * fixed order: read the bytes, parse them into a copy of the model, compare the copy with the
 * original, encode it, write it, and only then let it replace the caller's model. A failure at any
 * step before that leaves the caller's model as it was.
 */
#include "files/rules_text_file.h"

#include <cerrno>
#include <set>
#include <string_view>
#include <utility>

#include "base/printable_name.h"
#include "files/batch_file.h"
#include "files/file_descriptor.h"
#include "files/file_error.h"
#include "files/file_limits.h"
#include "files/file_lookup.h"
#include "files/file_messages.h"
#include "rules/encode.h"
#include "rules/rules_differences.h"
#include "rules/rules_text_read.h"
#include "rules/rules_text_write.h"

namespace zor {
namespace {

// More would scroll the first, which are often the cause of the rest, out
// of sight.
constexpr std::size_t errors_shown = 20;

// Only an "s" is added, so the noun must form its plural that way: 1 gives "1 value", 3 gives "3
// values".
std::string counted(std::size_t count, std::string_view one) {
    std::string text = std::to_string(count) + " ";
    text += one;
    if (count != 1) text += 's';
    return text;
}

}  // namespace

bool export_rules_text(const rules_model& model, const std::string& name, std::ostream& out) {
    const std::string text = format_rules_text(model);
    if (name == "-") {
        out << text;
        // The flush brings out a failed write, which becomes the result. No "Exported to" line
        // follows, as it would end up in the exported text itself.
        return static_cast<bool>(out.flush());
    }
    const std::optional<std::string> written = write_batch_file(name, text, out);
    if (!written) return false;
    out << messages::exported_to << printable_name(*written) << '\n';
    return true;
}

bool read_named_file(const std::string& name, std::string_view kind,
                     std::vector<std::uint8_t>& content, std::string& shown, std::ostream& out) {
    if (name == "-") {
        shown = standard_input_name;
        const int error = read_standard_input(content);
        if (error == EFBIG) {
            print_file_error(out, shown, too_large_input_text(kind));
        } else if (error != 0) {
            print_file_error(out, shown, error_reason(error));
        }
        return error == 0;
    }
    const named_file found = find_named_file(name);
    if (found.refused()) {
        out << case_matches_text(name, found) << "\n\n";
        return false;
    }
    shown = name_in_messages(name, found);
    opened_file file;
    int error = open_existing(found.path, false, file);
    // The size is checked before the read, so an oversized file is refused without being loaded.
    // The error number then carries the open's failure past the read to the one message below.
    if (error == 0 && file.info.st_size > largest_file_taken) {
        print_file_error(out, shown, too_large_text(kind, file.info.st_size));
        return false;
    }
    if (error == 0) error = read_whole_file(file.file.get(), content);
    if (error != 0) {
        print_file_error(out, shown, error_reason(error));
        return false;
    }
    return true;
}

bool take_rules_text(const std::vector<std::uint8_t>& content, const std::string& name,
                     rules_model& model, std::ostream& out) {
    const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    const std::vector<std::string> errors = read_rules_text(text, printable_name(name), model);
    for (std::size_t i = 0; i < errors.size() && i < errors_shown; ++i) out << errors[i] << '\n';
    // With 23 errors, 20 are printed and the last line says "... and 3 more errors".
    if (errors.size() > errors_shown) {
        out << "... and " << counted(errors.size() - errors_shown, "more error") << '\n';
    }
    return errors.empty();
}

bool import_rules_text(rules_model& model, game_program_file& exe, const std::string& name,
                       std::ostream& out, history_writer writer) {
    std::vector<std::uint8_t> content;
    std::string found;
    if (!read_named_file(name, file_kinds::rules_text, content, found, out)) return false;
    const std::string shown = printable_name(found);
    // The values go into a copy: with any error, the tables and blocks that
    // will be written stay as read.
    rules_model changed = model;
    // The name goes in as found, not as shown, because take_rules_text makes it printable itself.
    if (!take_rules_text(content, found, changed, out)) {
        out << shown << ": " << messages::import_not_written << '\n';
        return false;
    }
    const std::vector<rules_difference> differences = list_rules_differences(model, changed);
    // An import that changes nothing counts as a success, though the game program is not written.
    if (differences.empty()) {
        out << shown << ": no changes; " << messages::import_not_written << '\n';
        return true;
    }
    // A record is known by its table and index, so three changed fields of one record are reported
    // as 3 values in 1 record.
    std::set<std::pair<std::string_view, std::size_t>> records;
    for (const rules_difference& d : differences) records.insert({d.table, d.index});

    // Parsing filled only the edit tables; the raw blocks that get written must be brought up to
    // date from them first.
    encode_all_tables(changed);
    writer.label = "IMPORT " + shown;
    const write_outcome written = write_rules_region(
        changed, exe, [&out](const std::string& text) { print_report(out, text); },
        game_program_changed_advice_batch, writer);
    if (!written) return false;
    // The caller's model follows only once the write has succeeded, so it does not run ahead of
    // what the file holds.
    model = std::move(changed);
    out << shown << ": " << counted(differences.size(), "value") << " changed in "
        << counted(records.size(), "record") << "; " << messages::import_written << '\n';
    if (!written.backup_made.empty()) {
        out << backup_note(game_program_name, written.backup_made) << '\n';
    }
    return true;
}

}  // namespace zor
