/*
 * Works out what waits for Update by comparing the session's model with its on-disk copy, and lets
 * the user edit or undo those values one at a time. No list of changes is stored: each pass of the
 * loop compares again, so an edit or an undo shows at once. The loop ends when the user leaves or
 * nothing differs.
 */
#include "shell/pending_list.h"

#include <optional>

#include "editors/editors.h"
#include "rules/rules_put_back.h"
#include "rules/rules_region.h"
#include "screen/help_keys.h"
#include "screen/line_list.h"
#include "screen/message_boxes.h"
#include "screen/terminal.h"
#include "shell/words.h"

namespace zor {

std::vector<rules_difference> pending_changes(const session& run) {
    return list_rules_differences(run.on_disk, run.model);
}

std::string pending_line(const session& run) {
    return pending_changes_words(count_changes(pending_changes(run)));
}

std::vector<std::string> pending_lines(const std::vector<rules_difference>& changes) {
    std::vector<std::string> lines;
    lines.reserve(changes.size());
    for (const rules_difference& change : changes) lines.push_back(difference_line(change));
    return lines;
}

// The flag is raised only when the joined blocks match completely. With two changes waiting,
// undoing the first leaves it false and undoing the second sets it.
bool take_back_change(session& run, const rules_difference& change) {
    if (!put_back_value(run.model, run.on_disk, change)) return false;
    if (join_blocks(run.model) == join_blocks(run.on_disk)) run.rules_up_to_date = true;
    return true;
}

std::vector<std::string> pending_list_help_lines() {
    screen::help_screen list;
    list.line_list = true;
    return screen::help_box_lines(pending_list_purpose, screen::help_entries_for(list));
}

void list_pending_changes(main_menu& screen, session& run, screen::key_source& keys) {
    std::size_t selected = 0;
    for (;;) {
        const std::vector<rules_difference> changes = pending_changes(run);
        if (changes.empty()) {
            // Left as a note because the menu shows it on return; this also happens when the last
            // change has just been undone.
            run.note = {std::string(no_pending_changes)};
            return;
        }
        screen.show_pending(pending_line(run));
        screen.description().show_text(std::string(pending_list_hint));
        const screen::line_pick pick =
            screen::pick_from_lines(keys, {std::string(pending_list_title), pending_lines(changes),
                                           selected, pending_list_help_lines()});
        // Carried over as an index, since the lines are rebuilt on the next pass.
        selected = pick.index;
        if (pick.action == screen::list_action::leave) return;
        const rules_difference& change = changes.at(pick.index);
        if (pick.action == screen::list_action::remove) {
            if (!take_back_change(run, change)) screen::show_message(keys, advance_has_no_editor);
            continue;
        }
        const std::optional<screen::form_result> edited =
            edit_rules_value(run.model, run.on_disk, keys, change.table, change.index, change.key);
        // No result means the value has no editor, which differs from a form that was opened and
        // cancelled: that changes nothing and shows no message.
        if (!edited) {
            screen::show_message(keys, advance_has_no_editor);
        } else if (*edited == screen::form_result::accept) {
            run.rules_up_to_date = false;
        }
    }
}

}  // namespace zor
