#include "operations/rules_import.h"

#include <string_view>
#include <utility>

#include "base/printable_name.h"
#include "files/batch_file.h"
#include "files/named_file_read.h"
#include "rules/encode.h"
#include "rules/rules_differences.h"
#include "rules/rules_text_read.h"
#include "rules/text_utils.h"

namespace zor {

result<void, problem> read_rules_text_values(const std::vector<std::uint8_t>& content,
                                             const std::string& name, rules_model& model) {
    const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    std::vector<std::string> errors = read_rules_text(text, printable_name(name), model);
    if (errors.empty()) return {};
    problem p = file_problem(problem_kind::rules_text_errors, name);
    p.details = std::move(errors);
    return failure{std::move(p)};
}

result<import_done, problem> import_rules(rules_model& model, game_program_file& exe,
                                          const std::string& name, history_writer writer) {
    result<named_content, problem> read = read_named_file(name, file_kind::rules_text);
    if (!read) return failure{read.error()};
    import_done done;
    done.file = read->shown;
    // The values go into a copy: with any error, the tables and blocks that
    // will be written stay as read.
    rules_model changed = model;
    if (result<void, problem> taken = read_rules_text_values(read->bytes, done.file, changed);
        !taken)
        return failure{taken.error()};
    const std::vector<rules_difference> differences = list_rules_differences(model, changed);
    if (differences.empty()) return done;

    encode_all_tables(changed);
    writer.label = "IMPORT " + printable_name(done.file);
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

}  // namespace zor
