#pragma once
// The two hint lines under an editor form (screen rows 22 and 23), shown
// while the form runs.

#include "screen/form_view.h"
#include "screen/window.h"

namespace zor::screen {

class status_window {
public:
    status_window();

private:
    window window_;
};

// Hooks that show a status window when the form starts and remove it when
// the form ends.
form_hooks status_window_hooks();

}  // namespace zor::screen
