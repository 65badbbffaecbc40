// Where there is no curses (Windows): every terminal is drawn as cells
// sent as VT sequences. The real one gets them through the platform's one
// write to the terminal; the headless and cells ones keep them for tests.

#include <stdexcept>

#include "platform/terminal_io.h"
#include "screen/display.h"

namespace zor::screen {
namespace {

void write_to_terminal(std::string_view bytes) {
    if (!write_terminal_bytes(bytes.data(), bytes.size()))
        throw std::runtime_error("cannot write to the terminal");
}

}  // namespace

std::unique_ptr<display> start_display(terminal_kind kind, terminal_size size) {
    if (kind != terminal_kind::real) return start_cells_display(size, keep_terminal_bytes);
    if (!input_and_output_are_terminal())
        throw std::runtime_error("the editor needs a terminal for its input and output");
    return start_cells_display(size, write_to_terminal);
}

std::string curses_library_version() { return "no curses (VT sequences)"; }

}  // namespace zor::screen
