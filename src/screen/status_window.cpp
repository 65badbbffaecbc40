#include "screen/status_window.h"

#include <memory>
#include <optional>

#include "screen/form_messages.h"
#include "screen/terminal.h"

namespace zor::screen {

status_window::status_window()
    : window_({22, 0, 2, screen_cols, border_kind::none, color_role::status_window,
               window_layer::panel}) {
    window_.put_centred(0, status_save_hint);
    window_.put_centred(1, status_ignore_hint);
}

form_hooks status_window_hooks() {
    auto shown = std::make_shared<std::optional<status_window>>();
    return {
        [shown] {
            shown->emplace();
            return true;
        },
        [shown] { shown->reset(); },
    };
}

}  // namespace zor::screen
