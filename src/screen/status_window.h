#pragma once
// The two hint lines under an editor form (screen rows 22 and 23), shown
// while the form runs.

#include <string>
#include <string_view>

#include "screen/form_messages.h"
#include "screen/form_view.h"
#include "screen/window.h"

namespace zor::screen {

class status_window {
public:
    // save_hint: the first line, status_save_hint unless F10 does more.
    explicit status_window(std::string_view save_hint = status_save_hint);

private:
    window window_;
};

// Hooks that show a status window when the form starts and remove it when
// the form ends.
form_hooks status_window_hooks(std::string save_hint = std::string(status_save_hint));

}  // namespace zor::screen
