#include "screen/status_window.h"

#include <memory>
#include <optional>
#include <utility>

#include "screen/form_messages.h"
#include "screen/terminal.h"

namespace zor::screen {

status_window::status_window(std::string_view save_hint)
    : window_({22, 0, 2, screen_cols, border_kind::none, color_role::status_window,
               window_layer::panel}) {
    window_.put_centred(0, save_hint);
    window_.put_centred(1, status_ignore_hint);
}

form_hooks status_window_hooks(std::string save_hint) {
    auto shown = std::make_shared<std::optional<status_window>>();
    return {
        [shown, save_hint = std::move(save_hint)] {
            shown->emplace(save_hint);
            return true;
        },
        [shown] { shown->reset(); },
    };
}

}  // namespace zor::screen
