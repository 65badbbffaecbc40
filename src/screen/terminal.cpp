#include "screen/terminal.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/terminal_io.h"
#include "screen/display.h"
#include "screen/terminal_input.h"

namespace zor::screen {
namespace {

struct terminal_state {
    bool started = false;
    terminal_kind kind = terminal_kind::real;
    std::unique_ptr<display> shown;
    bool cursor_wanted = false;  // shown when it also has a place
    int cursor_row = -1;
    int cursor_col = -1;
    // The size request is up while the terminal is too small for the screen.
    bool notice = false;
    terminal_size size;
    bool asking = false;  // the request asks whether to leave without saving
    // The program's screen, and the hooks that lay things out anew when
    // it changes, in the order they were made.
    screen_geometry screen;
    std::vector<const screen_change_hook*> hooks;
};
terminal_state state;

terminal_size query_terminal_size() {
    if (const std::optional<terminal_dimensions> size = ask_terminal_size())
        return {size->rows, size->columns};
    return {standard_screen_rows, screen_cols};  // size unknown: assume it fits
}

// Breaks text into lines of at most width characters, at spaces where it can.
std::vector<std::string> wrap_words(std::string_view text, std::size_t width) {
    std::vector<std::string> lines;
    while (text.size() > width) {
        std::size_t cut = text.rfind(' ', width);
        if (cut == std::string_view::npos || cut == 0) cut = width;
        lines.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    if (!text.empty()) lines.emplace_back(text);
    return lines;
}

constexpr std::string_view size_request_leave_text = "Press q or ESC to leave zoredit.";
constexpr std::string_view size_request_unsaved_text =
    "Changes are not saved. Leave without saving them (y/n)?";

// Drawn only inside the part of the terminal that exists. Only a key
// pressed once the question shows answers it.
void draw_size_request() {
    if (state.asking) discard_typeahead();
    const terminal_size size = state.size;
    const auto width = static_cast<std::size_t>(std::min(size.cols, screen_cols));
    auto lines = wrap_words(size_request_text(size), width);
    for (std::string& line :
         wrap_words(state.asking ? size_request_unsaved_text : size_request_leave_text, width))
        lines.push_back(std::move(line));
    if (lines.size() > static_cast<std::size_t>(std::max(size.rows, 0)))
        lines.resize(static_cast<std::size_t>(std::max(size.rows, 0)));
    state.shown->show_notice(lines);
}

// The display never gets less than the smallest screen: it keeps its
// windows whole while the terminal is too small, and the real size
// (query_terminal_size) decides between the screen and the size request.
terminal_size display_size_for(terminal_size real) {
    return {std::max(real.rows, least_screen_rows), std::max(real.cols, screen_cols)};
}

// Gives the display and the program's screen the size for a terminal of
// the given size; when the screen changed, the backdrop is blanked and
// every hook lays its part out anew.
void fit_to_terminal_size(terminal_size real) {
    state.shown->resize(display_size_for(real));
    const screen_geometry screen = fit_screen(real);
    if (screen == state.screen) return;
    state.screen = screen;
    state.shown->clear_backdrop();
    for (const screen_change_hook* hook : std::vector(state.hooks)) hook->lay_out_again();
}

// Puts the size request up, or keeps it up, while the terminal is too
// small (true); takes it down once it has grown. The keys typed at the
// request go with it.
bool follow_terminal_size() {
    const terminal_size size = query_terminal_size();
    if (!is_usable(size)) {
        state.notice = true;
        state.size = size;
        draw_size_request();
        return true;
    }
    if (state.notice) {
        state.shown->hide_notice();
        state.notice = false;
        state.asking = false;
        discard_typeahead();
    }
    return false;
}

}  // namespace

std::string size_request_text(terminal_size size) {
    return "zoredit needs a terminal at least " + std::to_string(screen_cols) + "x" +
           std::to_string(least_screen_rows) + "; this one is " + std::to_string(size.cols) + "x" +
           std::to_string(size.rows) + ". Please enlarge it.";
}

terminal_session::terminal_session(terminal_kind kind, terminal_size headless_size) {
    if (state.started) throw std::logic_error("the terminal is already started");
    const terminal_size size = kind == terminal_kind::real ? query_terminal_size() : headless_size;
    state.shown = start_display(kind, display_size_for(size));
    state.kind = kind;
    state.started = true;
    state.screen = screen_geometry{};
    state.cursor_row = state.cursor_col = -1;
    state.cursor_wanted = false;
    fit_to_terminal_size(size);
    if (kind == terminal_kind::real) follow_terminal_size();
}

terminal_session::~terminal_session() { stop(); }

void terminal_session::stop() {
    if (state.notice) state.shown->hide_notice();
    state.notice = false;
    state.asking = false;
    state.shown->stop();
    state.shown.reset();
    state.started = false;
}

bool terminal_started() { return state.started; }

void update_screen() {
    if (!state.started) return;
    std::optional<cursor_spot> place;
    if (state.cursor_row >= 0)
        place = cursor_spot{state.cursor_row, state.cursor_col + state.screen.origin_col};
    state.shown->update(place, state.cursor_wanted && place);
}

void repaint_screen() {
    if (!state.started) return;
    state.shown->forget_terminal();
    update_screen();
}

void clear_screen() {
    if (state.started) state.shown->clear_backdrop();
}

void set_cursor_visible(bool visible) {
    state.cursor_wanted = visible;
    if (state.started) state.shown->set_cursor_visible(visible);
}

void place_cursor(int row, int col) {
    state.cursor_row = row;
    state.cursor_col = col;
}

void sound_bell() {
    if (state.started) state.shown->sound_bell();
}

bool terminal_too_small() { return state.notice; }

void show_size_request(bool asking) {
    if (!state.notice) return;
    state.asking = asking;
    draw_size_request();
}

void redraw_for_terminal_size() {
    if (!state.started || state.kind != terminal_kind::real) return;
    fit_to_terminal_size(query_terminal_size());
    if (!follow_terminal_size()) repaint_screen();
}

screen_geometry current_screen() { return state.started ? state.screen : screen_geometry{}; }

display& current_display() {
    if (!state.started) throw std::logic_error("the terminal is not started");
    return *state.shown;
}

screen_change_hook::screen_change_hook(std::function<void()> lay_out_again)
    : lay_out_again_(std::move(lay_out_again)) {
    state.hooks.push_back(this);
}

screen_change_hook::~screen_change_hook() { std::erase(state.hooks, this); }

void discard_typeahead() {
    if (!state.started || state.kind != terminal_kind::real) return;
    discard_terminal_input();
    terminal_decoder().clear();
}

}  // namespace zor::screen
