#include <string>

#include "platform/console_modes.h"
#include "platform/terminal_io.h"
#include "screen/terminal_signals.h"
#include "screen/vt_renderer.h"

namespace zor::screen {

void release_terminal() {
    // The shell's screen and cursor first, while the console still reads
    // VT sequences; a failed write leaves nothing better to do.
    const std::string bytes = vt_renderer::stop_bytes();
    write_terminal_bytes(bytes.data(), bytes.size());
    give_console_back();
}

}  // namespace zor::screen
