#include "shell/interactive.h"

#include <unistd.h>

#include <cstdio>
#include <exception>

#include "screen/key_reader.h"
#include "screen/message_boxes.h"
#include "screen/terminal.h"
#include "shell/main_menu.h"
#include "shell/shell_messages.h"

namespace zor {

int run_interactive(session& run) {
    // Without a terminal there are no keys to wait for: curses would spin
    // on end-of-input for ever.
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fwrite(messages::terminal_needed.data(), 1, messages::terminal_needed.size(), stdout);
        if (!run.not_run_reason.empty()) std::printf("zoredit: %s\n", run.not_run_reason.c_str());
        return 1;
    }
    try {
        // Hides the cursor on the way in; on the way out (here, or through
        // an exception) puts it back and gives the terminal back.
        screen::terminal_session terminal;
        screen::clear_screen();
        {
            main_menu menu = show_title_and_menu();
            screen::terminal_keys keys;
            if (!run.not_run_reason.empty()) show_message(keys, run.not_run_reason);
            run_main_menu(menu, run, keys);
        }
        // Leave a blank screen with the cursor at the start of row 23.
        screen::clear_screen();
        screen::set_cursor_visible(true);
        screen::place_cursor(23, 0);
        screen::update_screen();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zoredit: %s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace zor
