// Where there is no curses (Windows): every terminal is drawn as cells
// sent as VT sequences. The real one gets them through the platform's one
// write to the terminal; the headless and cells ones keep them for tests.

#include <cstdlib>
#include <stdexcept>

#include "platform/console_modes.h"
#include "platform/terminal_io.h"
#include "screen/display.h"
#include "screen/terminal_input.h"
#include "screen/terminal_signals.h"

namespace zor::screen {
namespace {

void write_to_terminal(std::string_view bytes) {
    if (!write_terminal_bytes(bytes.data(), bytes.size()))
        throw std::runtime_error("cannot write to the terminal");
}

// The closing bytes are written by then; the console gets its own modes
// back, and the handlers that would do it on a crash are no longer needed.
void give_console_at_stop() {
    set_terminal_taken(false);
    give_console_back();
    remove_signal_handlers();
}

}  // namespace

std::unique_ptr<display> start_display(terminal_kind kind, terminal_size size) {
    if (kind != terminal_kind::real) return start_cells_display(size, keep_terminal_bytes);
    if (!input_and_output_are_terminal())
        throw std::runtime_error("the editor needs a terminal for its input and output");
    install_signal_handlers();
    if (!take_console(std::getenv("NO_MOUSE") == nullptr)) {
        remove_signal_handlers();
        throw std::runtime_error(
            "this console cannot draw VT sequences (Windows 10 1809 or later can)");
    }
    take_common_keys();
    set_terminal_taken(true);
    return start_cells_display(size, write_to_terminal, give_console_at_stop);
}

std::string curses_library_version() { return "no curses (VT sequences)"; }

}  // namespace zor::screen
