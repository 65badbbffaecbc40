#include "shell/interactive.h"

#include <cstdio>
#include <exception>

#include "files/game_program.h"
#include "platform/terminal_io.h"
#include "screen/form_view.h"
#include "screen/key_reader.h"
#include "screen/message_boxes.h"
#include "screen/terminal.h"
#include "shell/interrupt_keys.h"
#include "shell/main_menu.h"
#include "shell/words.h"

namespace zor {
namespace {

// What a way out other than Quit would lose: saved forms ZOR.EXE does not
// hold yet (the form on the screen tells interrupt_keys of its own edits).
bool has_unsaved_work(const session& run) { return !run.rules_up_to_date; }

// After LOAD the model is not what ZOR.EXE holds: read that again, for the
// editors' change marks. A file that cannot be read leaves nothing marked.
void remember_rules_on_disk(session& run) {
    run.on_disk = run.model;
    if (run.rules_up_to_date) return;
    rules_model on_disk;
    on_disk.rules_offset = run.model.rules_offset;
    if (read_rules_region(on_disk, run.game_program.path)) run.on_disk = on_disk;
}

}  // namespace

int run_interactive(session& run) {
    // Without a terminal there are no keys to wait for: curses would spin
    // on end-of-input for ever.
    if (!input_and_output_are_terminal()) {
        std::fwrite(messages::terminal_needed.data(), 1, messages::terminal_needed.size(), stderr);
        return 1;
    }
    remember_rules_on_disk(run);
    int status = 0;
    try {
        // Hides the cursor on the way in; on the way out (here, or through
        // an exception) puts it back and gives the terminal back.
        screen::terminal_session terminal;
        screen::terminal_keys terminal_keys;
        interrupt_keys keys(terminal_keys, [&run] { return has_unsaved_work(run); });
        keys.wait_for_room();
        screen::clear_screen();
        try {
            main_menu menu = show_title_and_menu();
            if (!run.recovered.empty()) screen::show_message(keys, run.recovered);
            run_main_menu(menu, run, keys);
        } catch (const screen::leave_program& left) {
            // Left by Ctrl-C (Quit) or from the size request (an early stop).
            if (left.early_stop) status = 1;
        }
        // Leave a blank screen with the cursor at the start of the row
        // above the last.
        screen::clear_screen();
        screen::set_cursor_visible(true);
        screen::place_cursor(screen::current_screen().rows - 2, 0);
        screen::update_screen();
    } catch (const screen::leave_program& left) {
        // Left from the size request before the menu was up.
        if (left.early_stop) status = 1;
    } catch (const screen::unusable_terminal& unusable) {
        const std::string text = messages::unusable_terminal(unusable.term);
        std::fwrite(text.data(), 1, text.size(), stderr);
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zoredit: %s\n", error.what());
        return 1;
    }
    return status;
}

}  // namespace zor
