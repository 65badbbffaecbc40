/*
 * Runs the interactive menu as a key loop. A key first clears any note on show, then opens help or
 * the list of pending changes, or goes to the menu, where a chosen row runs the function stored at
 * the same index of a table. Items report back through the session by changing its up-to-date flag
 * and leaving a note, and the loop then refreshes the pending line and shows that note. A saved
 * form changes only the model in memory; Update writes it to the game program and then makes the
 * on-disk copy match, and Quit consults the flag.
 */
#include "shell/main_menu.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "editors/editors.h"
#include "editors/history_question.h"
#include "files/game_program.h"
#include "operations/game_update.h"
#include "rules/rules_region.h"
#include "screen/help_box.h"
#include "screen/help_keys.h"
#include "screen/key_loop.h"
#include "screen/message_boxes.h"
#include "screen/terminal.h"
#include "screen/window.h"
#include "shell/batch_output.h"
#include "shell/leave_decision.h"
#include "shell/pending_list.h"
#include "shell/words.h"

namespace zor {
namespace {

// A form saved with F10 leaves the raw blocks ahead of ZOR.EXE.
template <const table_editor& Editor>
menu_step run_editor(session& run, screen::key_source& keys) {
    // A form left any other way keeps the flag as it was, so rules saved in an earlier form still
    // count as unsaved.
    if (run_table_editor(run.model, run.on_disk, keys, Editor) == screen::form_result::accept)
        run.rules_up_to_date = false;
    return menu_step::stay;
}

// The rules flag is left alone because this item edits a saved game, not the rules. An empty
// result leaves no note, so the menu comes back with its usual description.
menu_step run_saved_game_editor(session& run, screen::key_source& keys) {
    const std::optional<units_saved> saved = edit_saved_game(
        run.model, run.saved_game_name, keys,
        [&run](const problem& p) { return problem_line(from_start(run.folders, p)); });
    if (saved) {
        // The result is const, so a copy takes the file name rewritten relative to the folder
        // zoredit was started in.
        units_saved shown = *saved;
        shown.file = from_start(run.folders, shown.file);
        run.note = saved_units_note(shown);
    }
    return menu_step::stay;
}

// The row order is the order on screen, and the index the menu reports is used directly to pick
// the operation. The size must match the rows: one row too many fails to compile, while one too
// few leaves a blank item with a null operation.
constexpr std::array<main_menu_item, 7> items{{
    {"Edit Units  ", "Edit values for military unit data", run_editor<unit_editor>},
    {"Improvements", "Edit values for city improvements & WOWs.", run_editor<improvement_editor>},
    {"Terrain     ", "Edit terrain values.", run_editor<terrain_editor>},
    {"Leaders     ", "Edit leader traits.", run_editor<leader_editor>},
    {"Update      ", "UPDATE ZOR.EXE FILE!", update_game_file},
    {"Saved Game  ", "Load and Edit Units in a 'Saved Game' file.", run_saved_game_editor},
    {"Quit        ", "Quit program & return to DOS", quit_program},
}};

void draw_title_box() {
    // A backdrop window: its picture stays when the window goes, until
    // the screen is cleared at the end of the run.
    screen::window box({0, 0, 5, screen::screen_cols, screen::border_kind::single_line,
                        screen::color_role::title_box, screen::window_layer::backdrop});
    box.put_centred(0, title_text, screen::color_role::title_text);
    box.put_centred(1, credit_text, screen::color_role::title_credit);
    box.put_centred(2, thanks_text, screen::color_role::title_credit);
}

// Must keep the table's order, since the menu hands back only an index.
std::vector<screen::menu_entry> menu_entries() {
    std::vector<screen::menu_entry> entries;
    for (const auto& item : items)
        entries.push_back({std::string(item.label), std::string(item.description)});
    return entries;
}

// Tested before the key reaches the menu, so neither key is ever taken as a selection.
bool asks_for_help(const screen::key_event& key) {
    return key.code == screen::key_code::f1 ||
           (key.code == screen::key_code::character && key.ch == U'?');
}

}  // namespace

std::vector<std::string> main_menu_help_lines() {
    screen::help_screen menu;
    menu.menu = true;
    return screen::help_box_lines(main_menu_purpose, screen::help_entries_for(menu));
}

std::span<const main_menu_item> main_menu_items() { return items; }

// An operation's own result passes straight through. Only exceptions derived from std::exception
// are caught; anything else leaves the loop.
menu_step run_menu_item(const main_menu_item& item, session& run, screen::key_source& keys) {
    try {
        return item.operation(run, keys);
    } catch (const std::exception& error) {
        // The rules kept with F10 live in the session, not in the item that
        // failed: back in the menu the user can still Update, and Quit
        // still asks before they are lost.
        screen::show_message(keys,
                             unexpected_failure_text(error) + "; " + std::string(edits_kept_note));
        return menu_step::stay;
    }
}

namespace {

// Computed from the current screen on each call, so the resize hook gets a fresh row. With a shift
// of 5 the menu starts at row 13.
int menu_row() { return main_menu_row + screen::current_screen().middle_shift(); }

}  // namespace

// The menu keeps a pointer to help_, and the hook captures this, so the object must stay at one
// address; that is why copying is deleted. The hook is declared last, so it is registered after
// everything it touches exists and is destroyed first.
main_menu::main_menu()
    : help_(),
      menu_(menu_row(), main_menu_col, menu_entries(), screen::menu_style{}, &help_),
      hook_([this] {
          draw_title_box();
          menu_.move_to(menu_row(), main_menu_col);
      }) {}

void main_menu::show_note(const std::vector<std::string>& lines) {
    // Puts the pending text back first, so a one-line note leaves it visible above and an empty
    // note shows nothing else.
    clear_note();
    if (lines.empty()) return;
    // Only the last two lines find room: of three lines, the second goes above and the third on
    // the description line.
    if (lines.size() > 1) {
        show_above(lines[lines.size() - 2]);
        note_above_ = true;
    }
    help_.show_text(lines.back());
}

// Restores the upper row only. The description line still holds the note's last line until the
// caller selects a menu item again.
void main_menu::clear_note() {
    note_above_ = false;
    show_above(pending_);
}

void main_menu::show_pending(std::string text) {
    pending_ = std::move(text);
    // While a note covers the row the new text is just stored, and clear_note shows it later.
    if (!note_above_) show_above(pending_);
}

void main_menu::show_above(const std::string& text) {
    if (text.empty()) {
        // Destroying the line, rather than showing empty text, gives the row up; the next text
        // builds it again.
        above_.reset();
        return;
    }
    // One blank column before "F1 Help", which stays readable.
    if (!above_) above_.emplace(1, screen::help_label_col - 1);
    above_->show_text(text);
}

main_menu show_title_and_menu() {
    draw_title_box();
    // Returning the temporary directly builds it in the caller's variable, which a type that
    // cannot be copied needs.
    return main_menu();
}

namespace {

// Back from an item or the list: the description line may have been used
// meanwhile, and what waits for Update may have changed.
void show_after_item(main_menu& screen, const session& run, int item) {
    // Selecting comes first because it rewrites the description line, where the note's last line
    // must then go.
    screen.menu().select(item);
    screen.show_pending(pending_line(run));
    if (!run.note.empty()) screen.show_note(run.note);
}

// A key the menu does not use (ESC among them) does nothing.
screen::key_reply handle_menu_key(main_menu& screen, session& run, screen::key_source& keys,
                                  const screen::key_event& key) {
    auto& menu = screen.menu();
    // The key that dismisses a note is not used up by it: it still does its normal work below.
    if (!run.note.empty()) {
        run.note.clear();
        screen.clear_note();
        menu.select(menu.current());
    }
    if (asks_for_help(key)) {
        screen::show_help_box(keys, main_menu_help_lines());
        return screen::key_reply::handled;
    }
    if (screen::action_for(screen::menu_keys, key) == screen::menu_action::list_changes) {
        list_pending_changes(screen, run, keys);
        show_after_item(screen, run, menu.current());
        return screen::key_reply::handled;
    }
    switch (menu.handle_key(key)) {
        case screen::menu_response::refused:
            return screen::key_reply::refused;
        case screen::menu_response::chosen: {
            // Kept before the item runs, so the same row is highlighted again afterwards.
            const int chosen = menu.current();
            if (run_menu_item(items.at(static_cast<std::size_t>(chosen)), run, keys) ==
                menu_step::close)
                return screen::key_reply::close;
            // Reached after a failed item too, since run_menu_item turns an exception into stay.
            show_after_item(screen, run, chosen);
            return screen::key_reply::handled;
        }
        case screen::menu_response::moved:
        case screen::menu_response::ignored:
            break;
    }
    return screen::key_reply::handled;
}

}  // namespace

void run_main_menu(main_menu& screen, session& run, screen::key_source& keys) {
    screen.menu().select(0);
    screen.show_pending(pending_line(run));  // LOAD's rules wait from the start
    screen::update_screen();
    screen::run_key_loop(keys, [&](const screen::key_event& key) {
        const screen::key_reply reply = handle_menu_key(screen, run, keys, key);
        // After close the run is ending, so the menu is not drawn again.
        if (reply != screen::key_reply::close) screen::update_screen();
        return reply;
    });
}

menu_step update_game_file(session& run, screen::key_source& keys) {
    screen::sound_bell();
    // Any answer but Y returns before anything is written, with the flag and the pending changes
    // as they were.
    if (screen::ask_question(keys, 0, question_row, {std::string(update_question)}, "YN") != U'Y')
        return menu_step::stay;
    screen::progress_box progress =
        screen::show_progress(0, question_row, {std::string(update_progress)});
    // Lets the history step put its questions to the user through the same keys and on the same
    // row.
    history_writer writer = asking_history_writer(
        keys, "Update", question_row,
        [&run](const problem& p) { return problem_line(from_start(run.folders, p)); });
    const result<update_done, problem> done =
        update_game_program(run.model, run.on_disk, run.game_program, writer);
    // Told while the progress box still stands, as the write found it.
    if (!done)
        screen::show_message(keys, problem_line(from_start(run.folders, done.error())),
                             screen::message_kind::file_report);
    progress.close();
    // After a failed write the flag and the on-disk copy stay untouched, so the changes still
    // count as pending and Update can be tried again.
    if (!done) return menu_step::stay;
    run.rules_up_to_date = true;
    // Pending changes are the differences between these two models, so this empties the list and
    // the pending line.
    run.on_disk = run.model;
    run.note = {update_note(*done, from_start(run.folders, game_program_name))};
    return menu_step::stay;
}

menu_step quit_program(session& run, screen::key_source& keys) {
    const bool unsaved = !run.rules_up_to_date;
    // Asked first without an answer: when nothing is unsaved this already decides to leave, and no
    // question appears. Otherwise the user's answer is put through the same decision.
    if (decide_leaving(leave_input::leave, false, unsaved).leave) return menu_step::close;
    const char32_t answer =
        screen::ask_question(keys, 0, question_row, {std::string(quit_question)}, "YN");
    return decide_leaving(quit_answer(answer), true, unsaved).leave ? menu_step::close
                                                                    : menu_step::stay;
}

}  // namespace zor
