#pragma once
// The two hint lines under an editor form (the two rows above the
// description line), with "F1 Help" at the right end of the second, shown
// while the form runs.

#include <string>
#include <string_view>

#include "screen/form_messages.h"
#include "screen/form_view.h"
#include "screen/terminal.h"
#include "screen/window.h"

namespace zor::screen {

class status_window {
public:
    // save_hint: the first line, status_save_hint unless F10 does more.
    explicit status_window(std::string_view save_hint = status_save_hint);
    status_window(const status_window&) = delete;
    status_window& operator=(const status_window&) = delete;

private:
    void draw();

    window window_;
    std::string save_hint_;
    screen_change_hook hook_;
};

// Hooks that show a status window when the form starts and remove it when
// the form ends.
form_hooks status_window_hooks(std::string save_hint = std::string(status_save_hint));

}  // namespace zor::screen
