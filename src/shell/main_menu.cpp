#include "shell/main_menu.h"

#include <array>
#include <string>
#include <vector>

#include "editors/editors.h"
#include "editors/history_question.h"
#include "files/file_messages.h"
#include "files/game_program.h"
#include "rules/rules_region.h"
#include "screen/help_box.h"
#include "screen/message_boxes.h"
#include "screen/terminal.h"
#include "screen/window.h"
#include "shell/batch_output.h"

namespace zor {
namespace {

// A form saved with F10 leaves the raw blocks ahead of ZOR.EXE.
template <screen::form_result (*Editor)(rules_model&, rules_model&, screen::key_source&)>
menu_step run_editor(session& run, screen::key_source& keys) {
    if (Editor(run.model, run.on_disk, keys) == screen::form_result::accept)
        run.rules_up_to_date = false;
    return menu_stay;
}

menu_step run_saved_game_editor(session& run, screen::key_source& keys) {
    run.note = edit_saved_game(run.model, run.saved_game_name, keys);
    return menu_stay;
}

constexpr std::array<main_menu_item, 7> items{{
    {"Edit Units  ", "Edit values for military unit data", run_editor<edit_units>},
    {"Improvements", "Edit values for city improvements & WOWs.", run_editor<edit_improvements>},
    {"Terrain     ", "Edit terrain values.", run_editor<edit_terrain>},
    {"Leaders     ", "Edit leader traits.", run_editor<edit_leaders>},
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

std::vector<screen::menu_entry> menu_entries() {
    std::vector<screen::menu_entry> entries;
    for (const auto& item : items)
        entries.push_back({std::string(item.label), std::string(item.description)});
    return entries;
}

bool asks_for_help(const screen::key_event& key) {
    return key.code == screen::key_code::f1 ||
           (key.code == screen::key_code::character && key.ch == U'?');
}

}  // namespace

std::vector<std::string> main_menu_help_lines() {
    std::vector<screen::help_entry> entries = screen::help_entries(screen::menu_keys);
    entries.push_back({"a letter", "run the item that begins with it"});
    entries.push_back({"F1, ?", "this help"});
    return screen::help_box_lines(main_menu_purpose, entries);
}

std::span<const main_menu_item> main_menu_items() { return items; }

menu_step run_menu_item(const main_menu_item& item, session& run, screen::key_source& keys) {
    try {
        return item.operation(run, keys);
    } catch (const std::exception& error) {
        // The rules kept with F10 live in the session, not in the item that
        // failed: back in the menu the user can still Update, and Quit
        // still asks before they are lost.
        show_message(keys, unexpected_failure_text(error) + "; " + std::string(edits_kept_note));
        return menu_stay;
    }
}

main_menu::main_menu()
    : help_(), menu_(main_menu_row, main_menu_col, menu_entries(), screen::menu_style{}, &help_) {}

main_menu show_title_and_menu() {
    draw_title_box();
    return main_menu();
}

void run_main_menu(main_menu& screen, session& run, screen::key_source& keys) {
    auto& menu = screen.menu();
    menu.select(0);
    for (;;) {
        screen::update_screen();
        const screen::key_event key = keys.read_key();
        if (!run.note.empty()) {
            run.note.clear();
            menu.select(menu.current());
        }
        if (asks_for_help(key)) {
            screen::show_help_box(keys, main_menu_help_lines());
            continue;
        }
        switch (menu.handle_key(key)) {
            case screen::menu_response::refused:
                screen::sound_bell();
                break;
            case screen::menu_response::chosen: {
                const int chosen = menu.current();
                if (run_menu_item(items.at(static_cast<std::size_t>(chosen)), run, keys) ==
                    menu_close)
                    return;
                menu.select(chosen);  // the description line may have been used meanwhile
                if (!run.note.empty()) screen.description().show_text(run.note);
                break;
            }
            default:
                break;
        }
    }
}

menu_step update_game_file(session& run, screen::key_source& keys) {
    beep(10, 100);
    if (ask_question(keys, 0, question_row, {std::string(update_question)}, "YN") != U'Y')
        return menu_stay;
    progress_box progress = show_progress(0, question_row, {std::string(update_progress)});
    const write_outcome outcome = write_rules_region(
        run.model, run.game_program, [&keys](const std::string& text) { show_message(keys, text); },
        game_program_changed_advice, asking_history_writer(keys, "Update", question_row));
    close_progress(progress);
    if (!outcome.written) return menu_stay;
    run.rules_up_to_date = true;
    run.on_disk = run.model;
    run.note = std::string(update_done_note);
    if (!outcome.backup_made.empty())
        run.note += ". " + backup_note(game_program_name, outcome.backup_made);
    return menu_stay;
}

menu_step quit_program(session& run, screen::key_source& keys) {
    if (run.rules_up_to_date) return menu_close;
    const char32_t answer = ask_question(keys, 0, question_row, {std::string(quit_question)}, "YN");
    return answer == U'Y' ? menu_close : menu_stay;
}

}  // namespace zor
