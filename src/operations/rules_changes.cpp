#include "operations/rules_changes.h"

#include <utility>
#include <vector>

#include "base/printable_name.h"
#include "files/batch_file.h"
#include "files/file_lookup.h"
#include "files/game_program.h"
#include "files/rules_diff.h"
#include "operations/history_operations.h"
#include "operations/rules_compare.h"
#include "rules/rules_differences.h"
#include "rules/rules_text_write.h"

namespace zor {
namespace {

// The base's rules, and what the file's header calls it.
struct base_rules {
    rules_model rules;
    std::string header_name;
};

base_rules from_version(const version_rules& version, changes_exported& done) {
    done.from_version = version.version;
    return {version.rules, "version " + std::to_string(version.version.number) + " (" +
                               printable_name(version.version.label) + ")"};
}

result<base_rules, problem> from_file(const rules_model& model, const std::string& name,
                                      changes_exported& done) {
    result<other_rules, problem> other = read_other_rules(model, name);
    if (!other) return failure{other.error()};
    // A saved game keeps the unit values alone: every other value would
    // read as unchanged, whatever it is.
    if (other->saved_units)
        return failure{file_problem(problem_kind::saved_game_base, other->side)};
    done.from_file = other->is_standard_input ? std::string(diff_side_standard_input) : other->side;
    return base_rules{std::move(other->rules), printable_name(done.from_file)};
}

result<base_rules, problem> read_base(const rules_model& model, std::int32_t rules_offset,
                                      const changes_base& base, changes_exported& done) {
    const history_subject subject{std::string(), rules_offset};
    switch (base.kind) {
        case changes_base_kind::version: {
            const result<version_rules, problem> version =
                read_version_rules(subject, base.version);
            if (!version) return failure{version.error()};
            return from_version(*version, done);
        }
        case changes_base_kind::file:
            return from_file(model, base.file, done);
        case changes_base_kind::first_found:
            break;
    }
    const result<std::optional<version_rules>, problem> oldest = read_oldest_version(subject);
    if (!oldest) return failure{oldest.error()};
    if (*oldest) return from_version(**oldest, done);
    // The history may be younger than the backup, or gone: ZOR.BAK is
    // ZOR.EXE before zoredit first changed it.
    if (find_named_file(game_program_backup).exists)
        return from_file(model, game_program_backup, done);
    // Neither: zoredit has not written ZOR.EXE, which is as it found it.
    return base_rules{model, std::string(game_program_name)};
}

}  // namespace

result<changes_text, problem> make_changes_text(const rules_model& model, std::int32_t rules_offset,
                                                const changes_base& base) {
    changes_text made;
    result<base_rules, problem> from = read_base(model, rules_offset, base, made.done);
    if (!from) return failure{from.error()};
    // Advance names are no value a rules text changes: another game's may
    // differ, and the file leaves them out.
    std::vector<rules_difference> differences = list_rules_differences(from->rules, model);
    std::erase_if(differences, [](const rules_difference& d) { return d.key.empty(); });
    const changes_count count = count_changes(differences);
    made.done.values = count.values;
    made.done.records = count.records;
    made.text = format_changes_text(from->rules, model, from->header_name);
    return made;
}

result<changes_exported, problem> export_changes(const rules_model& model,
                                                 std::int32_t rules_offset,
                                                 const changes_base& base,
                                                 const std::string& name) {
    result<changes_text, problem> made = make_changes_text(model, rules_offset, base);
    if (!made) return failure{made.error()};
    result<std::string, problem> written = write_batch_file(name, made->text);
    if (!written) return failure{written.error()};
    made->done.file = std::move(*written);
    return std::move(made->done);
}

}  // namespace zor
