#include "screen/description_line.h"

#include "screen/terminal.h"

namespace zor::screen {

description_line::description_line()
    : window_(
          {description_row, 0, 1, screen_cols, border_kind::none, color_role::description_line}) {}

void description_line::show_text(std::string_view text) {
    window_.clear();
    window_.put_text(0, 0, text);
}

}  // namespace zor::screen
