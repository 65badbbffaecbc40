#pragma once
// A rectangle of the screen with an optional border and a title in its top
// border. A window lives on its own panel: it covers what lies below it,
// and when it is destroyed the covered part comes back at the
// next update_screen. A backdrop window draws onto the screen itself
// instead; its picture stays after the window is gone.

#include <memory>
#include <string>
#include <string_view>

#include "screen/colors.h"
#include "screen/screen_geometry.h"

namespace zor::screen {

class window_surface;  // display.h

enum class border_kind {
    none,
    single_line,
    double_line,
};

enum class window_layer {
    panel,     // stacked over what is already there
    backdrop,  // drawn onto the screen behind every panel
};

// Where a window stands (its outer size, border included) and how it looks.
struct window_frame : screen_box {
    border_kind border = border_kind::none;
    color_role role = color_role::screen;  // fill, border and default text
    window_layer layer = window_layer::panel;
};

class window {
public:
    // Creates, fills and shows the window. Throws std::runtime_error when
    // it does not fit on the screen.
    explicit window(const window_frame& frame);
    ~window();
    window(window&& other) noexcept;
    window& operator=(window&& other) noexcept;
    window(const window&) = delete;
    window& operator=(const window&) = delete;

    const window_frame& frame() const { return frame_; }
    // Moves and sizes the window anew (the screen changed size), keeping
    // its border, colours, title, footer and place among the windows; the
    // inside is blank again. Throws as the constructor does.
    void place(const screen_box& box);
    // Inner rows and columns: inside the border, if there is one.
    int inner_height() const;
    int inner_width() const;
    // Screen position of inner row 0, column 0.
    int inner_top() const;
    int inner_left() const;

    // Text at an inner row and column, cut at the inner right edge.
    void put_text(int row, int col, std::string_view text);
    void put_text(int row, int col, std::string_view text, color_role role);
    // Text centred in an inner row: column (inner width - length) / 2.
    void put_centred(int row, std::string_view text);
    void put_centred(int row, std::string_view text, color_role role);

    // Title in the top border at window column (width - length) / 2. Only
    // for bordered windows.
    void set_title(std::string_view title, color_role role);
    // Text in the bottom border, ending one column before its right corner.
    // Only for bordered windows.
    void set_footer(std::string_view footer, color_role role);

    // Blanks the inside; border and title stay.
    void clear();

private:
    void draw_frame();

    window_frame frame_;
    std::string title_;
    color_role title_role_ = color_role::screen;
    std::string footer_;
    color_role footer_role_ = color_role::screen;
    std::unique_ptr<window_surface> surface_;
};

// A window's inner column for text of the given length centred in a span
// of the given width: (width - length) / 2, fraction dropped, never below 0.
int centred_column(int width, int length);

}  // namespace zor::screen
