#pragma once
// Forms on the terminal: the form's window with its border and centred
// title, the engine drawing into it, a description line for help texts and
// questions, and a pop-up window for choice lists. Drawing reaches the
// terminal once per key, through update_screen, so curses sends only the
// cells that changed.

#include <functional>
#include <optional>
#include <string_view>

#include "screen/description_line.h"
#include "screen/form_engine.h"
#include "screen/form_layout.h"
#include "screen/form_surface.h"
#include "screen/keys.h"
#include "screen/terminal_text_box.h"
#include "screen/window.h"

namespace zor::screen {

// Run when the form starts (returning false stops it before it runs; it
// then ends as cancelled) and when it ends, whatever its result.
struct form_hooks {
    std::function<bool()> on_start;
    std::function<void()> on_end;
};

// The engine's surface on a form window, which it makes when the form is
// first placed: screen positions are turned into the window's inner
// positions; roles into colour roles.
class terminal_form_surface final : public form_surface {
public:
    explicit terminal_form_surface(description_line& line);

    screen_geometry screen_size() const override;
    void place_form(const form_frame& frame) override;
    void put_text(std::size_t row, std::size_t col, std::string_view text, form_role role) override;
    void set_cursor(std::size_t row, std::size_t col) override;
    void hide_cursor() override;
    void show_description(std::string_view text, description_kind kind) override;
    void beep() override;
    void open_choice_list(const screen_box& box) override;
    void put_choice_row(std::size_t row, std::string_view text, bool selected) override;
    void close_choice_list() override;
    void open_text_box(const screen_box& box) override;
    void put_text_box_row(std::size_t row, std::string_view text) override;
    void close_text_box() override;
    void show_position(std::string_view text) override;
    void present() override;

private:
    std::optional<window> form_;
    description_line& line_;
    std::optional<window> choice_list_;
    terminal_text_box text_box_;
};

color_role color_role_of(form_role role);

// Runs the form on the started terminal, reading keys from `keys`; the
// form's window and its description line are gone when it returns.
form_result run_terminal_form(const form_layout& layout, key_source& keys,
                              const form_hooks& hooks = {});

}  // namespace zor::screen
