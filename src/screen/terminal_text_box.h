#pragma once
// A text box as a window of its own on the terminal, drawn as the
// question boxes are.

#include <optional>

#include "screen/help_box.h"
#include "screen/window.h"

namespace zor::screen {

class terminal_text_box final : public text_box_surface {
public:
    void open_text_box(const screen_box& box) override;
    void put_text_box_row(std::size_t row, std::string_view text) override;
    void close_text_box() override;

private:
    std::optional<window> box_;
};

}  // namespace zor::screen
