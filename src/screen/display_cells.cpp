// The display kept as cells of our own and sent to the terminal as VT
// sequences: for systems without curses, and for the tests that check it
// draws what curses draws.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "screen/cell_grid.h"
#include "screen/display.h"

namespace zor::screen {
namespace {

// What the windows draw into. Shared with the windows' surfaces, which may
// outlive the display (a window destroyed after its terminal ended).
struct cells_stack {
    cell_grid backdrop;
    struct panel_cells {
        cell_grid grid;
        int row = 0;
        int col = 0;
    };
    std::vector<panel_cells*> panels;  // bottom to top
};

const border_characters& characters_of(border_kind kind) {
    return kind == border_kind::double_line ? double_line_characters : single_line_characters;
}

// A box at its place on a grid of a size, as curses takes a window's
// size: 0 reaches to the edge. Throws when it does not fit.
screen_box fitted(screen_box box, int rows, int cols) {
    if (box.height == 0) box.height = rows - box.row;
    if (box.width == 0) box.width = cols - box.col;
    if (box.row < 0 || box.col < 0 || box.height <= 0 || box.width <= 0 ||
        box.row + box.height > rows || box.col + box.width > cols)
        throw std::runtime_error("a window does not fit on the screen");
    return box;
}

// A window stacked over the others, with cells of its own.
class panel_surface : public window_surface {
public:
    panel_surface(std::shared_ptr<cells_stack> stack, const screen_box& box)
        : stack_(std::move(stack)) {
        place(box);
        stack_->panels.push_back(&panel_);
    }
    ~panel_surface() override { std::erase(stack_->panels, &panel_); }
    panel_surface(const panel_surface&) = delete;
    panel_surface& operator=(const panel_surface&) = delete;

    void fill(color_role role) override {
        panel_.grid.fill({0, 0, panel_.grid.rows(), panel_.grid.cols()}, {U' ', role});
    }
    void draw_border(border_kind kind, color_role role) override {
        if (kind == border_kind::none) return;
        panel_.grid.draw_border({0, 0, panel_.grid.rows(), panel_.grid.cols()}, characters_of(kind),
                                role);
    }
    void draw_text(int row, int col, std::string_view text, color_role role) override {
        panel_.grid.put_text(row, col, text, role);
    }
    void place(const screen_box& on_terminal) override {
        const screen_box box =
            fitted(on_terminal, stack_->backdrop.rows(), stack_->backdrop.cols());
        panel_.grid = cell_grid(box.height, box.width);
        panel_.row = box.row;
        panel_.col = box.col;
    }

private:
    std::shared_ptr<cells_stack> stack_;
    cells_stack::panel_cells panel_;
};

// A window drawn straight onto the backdrop: its picture stays there
// after it is gone.
class backdrop_surface : public window_surface {
public:
    backdrop_surface(std::shared_ptr<cells_stack> stack, const screen_box& box)
        : stack_(std::move(stack)) {
        place(box);
    }

    void fill(color_role role) override { stack_->backdrop.fill(box_, {U' ', role}); }
    void draw_border(border_kind kind, color_role role) override {
        if (kind != border_kind::none)
            stack_->backdrop.draw_border(box_, characters_of(kind), role);
    }
    void draw_text(int row, int col, std::string_view text, color_role role) override {
        // Cut at the window's edge, as the part of the screen it is.
        const auto room = static_cast<std::size_t>(std::max(box_.width - col, 0));
        if (row < 0 || row >= box_.height || col < 0) return;
        stack_->backdrop.put_text(box_.row + row, box_.col + col, text.substr(0, room), role);
    }
    void place(const screen_box& on_terminal) override {
        box_ = fitted(on_terminal, stack_->backdrop.rows(), stack_->backdrop.cols());
    }

private:
    std::shared_ptr<cells_stack> stack_;
    screen_box box_;
};

class cells_display : public display {
public:
    cells_display(terminal_size size, byte_writer write, void (*on_stop)())
        : stack_(std::make_shared<cells_stack>()), write_(write), on_stop_(on_stop) {
        choose_role_looks(!colour_refused_by_environment(), colour_palette::sixteen);
        resize(size);
        write_(vt_renderer::start_bytes());
    }

    void resize(terminal_size size) override {
        if (size.rows == stack_->backdrop.rows() && size.cols == stack_->backdrop.cols()) return;
        cell_grid grown(size.rows, size.cols);
        grown.paste(stack_->backdrop, 0, 0);
        stack_->backdrop = std::move(grown);
        if (notice_) notice_ = cell_grid(size.rows, size.cols, plain_blank);
    }

    std::unique_ptr<window_surface> make_surface(const screen_box& on_terminal,
                                                 window_layer layer) override {
        if (layer == window_layer::backdrop)
            return std::make_unique<backdrop_surface>(stack_, on_terminal);
        return std::make_unique<panel_surface>(stack_, on_terminal);
    }

    void clear_backdrop() override {
        stack_->backdrop.fill({0, 0, stack_->backdrop.rows(), stack_->backdrop.cols()}, {});
    }

    void update(std::optional<cursor_spot> place, bool cursor_shown) override {
        const std::string bytes = renderer_.render(composed(), cursor_shown ? place : std::nullopt);
        if (!bytes.empty()) write_(bytes);
    }

    void forget_terminal() override { renderer_.forget_terminal(); }

    void set_cursor_visible(bool) override {}  // the next update shows or hides it

    void sound_bell() override { write_("\a"); }

    void show_notice(const std::vector<std::string>& lines) override {
        notice_ = cell_grid(stack_->backdrop.rows(), stack_->backdrop.cols(), plain_blank);
        for (std::size_t i = 0; i < lines.size(); ++i)
            notice_->put_text(static_cast<int>(i), 0, lines[i], plain_blank);
        renderer_.clear_terminal();
        update(std::nullopt, false);
    }

    void hide_notice() override { notice_.reset(); }

    void compose() override { last_composed_ = composed(); }

    shown_cell cell_at(int row, int col) override {
        const cell c = last_composed_.at(row, col);
        return {std::u32string(1, c.ch), look_of(c)};
    }

    bool cell_has_role(int row, int col, color_role role) override {
        const cell c = last_composed_.at(row, col);
        return !c.plain && c.role == role;
    }

    void stop() override {
        hide_notice();
        write_(vt_renderer::stop_bytes());
        if (on_stop_ != nullptr) on_stop_();
    }

private:
    static constexpr cell plain_blank{U' ', color_role::screen, true};

    cell_grid composed() const {
        if (notice_) return *notice_;
        cell_grid screen = stack_->backdrop;
        for (const cells_stack::panel_cells* panel : stack_->panels)
            screen.paste(panel->grid, panel->row, panel->col);
        return screen;
    }

    std::shared_ptr<cells_stack> stack_;
    byte_writer write_;
    void (*on_stop_)();
    vt_renderer renderer_;
    std::optional<cell_grid> notice_;
    cell_grid last_composed_;
};

}  // namespace

std::unique_ptr<display> start_cells_display(terminal_size size, byte_writer write,
                                             void (*on_stop)()) {
    return std::make_unique<cells_display>(size, write, on_stop);
}

}  // namespace zor::screen
