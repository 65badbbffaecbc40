// Every text readable on every kind of terminal: the screens drawn under
// a direct-colour, a 256-colour, an 8-colour and two monochrome terminal
// descriptions, and the Linux console, read back cell by cell. No text may
// be drawn in (nearly) the colour of its fill, and on every colour
// terminal a value keeps its meaning: bright as bright (or bold where the
// terminal has no bright colours).

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/cell_colours.h"
#include "e2e/tmux_session.h"
#include "e2e/unit_rep.h"
#include "screen/form_messages.h"
#include "shell/main_menu.h"

namespace zor::e2e {
namespace {

// Below this the text all but vanishes into its fill.
constexpr double least_contrast = 100;

// These are places in the usual sixteen-colour order, where 8 to 15 are the bright forms of 0 to
// 7: yellow is 3 + 8 and light magenta 5 + 8.
constexpr int bright_white = 15;
constexpr int blue = 4;
constexpr int yellow = 11;
constexpr int light_magenta = 13;

// Where colour is false only the contrast check runs, as a monochrome terminal has no hues to tell
// values apart by.
struct term_case {
    const char* term;
    bool colour;
};

// The character goes out as a hexadecimal code point; without the switch back to std::dec a red of
// 170 would print as aa.
std::string describe(const shown_cell& cell) {
    std::ostringstream out;
    out << "row " << cell.row << " col " << cell.col << " (U+" << std::hex
        << static_cast<unsigned>(cell.character) << std::dec << ") text " << cell.text.red << ","
        << cell.text.green << "," << cell.text.blue << " on " << cell.fill.red << ","
        << cell.fill.green << "," << cell.fill.blue;
    return out.str();
}

::testing::AssertionResult all_readable(const std::string& coloured_screen) {
    const std::vector<shown_cell> cells = shown_cells(coloured_screen);
    // A capture without text must fail here, since the loop below would find no fault in it.
    if (cells.empty()) return ::testing::AssertionFailure() << "no text on the screen";
    std::ostringstream faults;
    int count = 0;
    for (const shown_cell& cell : cells) {
        if (colour_distance(cell.text, cell.fill) >= least_contrast) continue;
        // Counting goes on past five, so the message gives the full total but lists only the first
        // five cells.
        if (++count <= 5) faults << "  " << describe(cell) << "\n";
    }
    if (count == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " cells unreadable, among them:\n"
                                         << faults.str();
}

// The result points into cells, so the vector must outlive it; a position that is not in the list
// gives nullptr.
const shown_cell* cell_at(const std::vector<shown_cell>& cells, int row, int col) {
    for (const shown_cell& cell : cells)
        if (cell.row == row && cell.col == col) return &cell;
    return nullptr;
}

class TerminalColours : public ::testing::TestWithParam<term_case> {
protected:
    // Members are destroyed in reverse order, so the session ends its tmux server while the game
    // folder object still exists.
    game_folder game;
    std::unique_ptr<tmux_session> session;

    void SetUp() override {
        const std::string term = GetParam().term;
        // infocmp fails for a terminal the database lacks; skipping in SetUp also keeps the test
        // body from running.
        if (std::system(("infocmp " + term + " > /dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << "no terminal description for " << term
                         << " on this machine (Debian: ncurses-term)";
        session = std::make_unique<tmux_session>(game.path(), std::vector<std::string>{},
                                                 session_options{80, 25, {"TERM=" + term}});
        ASSERT_TRUE(session->wait_for_text(title_text)) << session->screen().dump();
    }
};

TEST_P(TerminalColours, EveryScreenIsReadableAndValuesKeepTheirMeaning) {
    EXPECT_TRUE(all_readable(session->screen_with_colours())) << "main menu";

    session->send_keys({"e"});
    ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
        return description_row(s).starts_with(rep_description(default_fixture_rules(), 0));
    })) << session->screen().dump();
    session->type("9");
    session->send_keys({"Tab"});
    // This description appears only once Tab has been handled, and with it the 9 sent before, so
    // the capture below holds both. Tab also moves the cursor off the Rep, which then shows the
    // colour of a changed value.
    ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
        return description_row(s).starts_with("Type of Unit");
    })) << session->screen().dump();
    const std::string editor = session->screen_with_colours();
    EXPECT_TRUE(all_readable(editor)) << "unit editor";
    if (GetParam().colour) {
        const std::vector<shown_cell> cells = shown_cells(editor);
        const shown_cell* changed = cell_at(cells, 2, 14);  // the Rep just typed
        const shown_cell* value = cell_at(cells, 3, 14);    // the next unit's Rep
        const shown_cell* current = cell_at(cells, 2, 20);  // ALS, under the cursor
        // This stops the test before a missing cell is dereferenced below.
        ASSERT_TRUE(changed && value && current) << session->screen().dump();
        // Terminals render the same colour with different RGB values, so the nearest palette entry
        // is compared, not the exact colour.
        EXPECT_EQ(nearest_of_sixteen(changed->text), light_magenta) << describe(*changed);
        EXPECT_EQ(nearest_of_sixteen(value->text), yellow) << describe(*value);
        EXPECT_EQ(nearest_of_sixteen(current->text), bright_white) << describe(*current);
        EXPECT_EQ(nearest_of_sixteen(current->fill), blue) << describe(*current);
    }

    // The 9 is still an unsaved edit, so Escape brings up the quit question, the third screen to
    // check.
    session->send_keys({"Escape"});
    ASSERT_TRUE(session->wait_for_text(screen::form_quit_question)) << session->screen().dump();
    EXPECT_TRUE(all_readable(session->screen_with_colours())) << "question";
}

INSTANTIATE_TEST_SUITE_P(Terms, TerminalColours,
                         ::testing::Values(term_case{"xterm-direct", true},
                                           term_case{"xterm-256color", true},
                                           term_case{"xterm", true}, term_case{"linux", true},
                                           term_case{"vt100", false},
                                           term_case{"xterm-mono", false}),
                         [](const ::testing::TestParamInfo<term_case>& test) {
                             // GoogleTest refuses a hyphen in a parameter's name, so
                             // xterm-256color becomes xterm_256color; the names must also stay
                             // distinct.
                             std::string name = test.param.term;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace zor::e2e
