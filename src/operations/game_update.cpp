/*
 * Writes the model's region into the game program and counts the changes only once that has
 * succeeded, so a failed write returns its problem without counts. Both sides of the count are
 * laid over the same model, which leaves the region bytes as the one thing that can differ.
 */
#include "operations/game_update.h"

#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "files/history_versions.h"
#include "rules/rules_differences.h"
#include "rules/rules_region.h"

namespace zor {

result<update_done, problem> update_game_program(const rules_model& model,
                                                 const rules_model& on_disk, game_program_file& exe,
                                                 const history_writer& writer) {
    const write_outcome written =
        write_rules_region(model, exe, game_program_changed_advice, writer);
    if (!written) return failure{written.failure};
    update_done done;
    done.already_held = written.already_held;
    done.backup = written.backup_made;
    // Counted on the blocks, decoded afresh: they are what was written,
    // whatever the tables say.
    const rules_region_bytes was = join_blocks(on_disk);
    const rules_region_bytes now = join_blocks(model);
    const std::vector<rules_difference> differences =
        list_rules_differences(rules_of_version(model, was), rules_of_version(model, now));
    // A record is a table and index pair: two changed values in one record add 2 to values but 1
    // to records.
    std::set<std::pair<std::string_view, std::size_t>> records;
    for (const rules_difference& d : differences) records.insert({d.table, d.index});
    done.values = differences.size();
    done.records = records.size();
    return done;
}

}  // namespace zor
