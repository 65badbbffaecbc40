// Message, question and progress boxes: their geometry and key rules as
// tables, then the boxes drawn on a headless screen and read back.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "form_test_support.h"
#include "screen/key_loop.h"
#include "screen/message_boxes.h"
#include "screen/screen_text.h"
#include "screen/terminal.h"

namespace zor::screen {

void PrintTo(const screen_box& box, std::ostream* out) {
    *out << "{row " << box.row << ", col " << box.col << ", height " << box.height << ", width "
         << box.width << "}";
}

namespace {

using screen::testing::ch;
using screen::testing::key;
using screen::testing::scripted_keys;

TEST(MessageBoxGeometry, WidthColumnAndShownText) {
    const std::string long_text(100, 'x');
    struct row {
        std::string text;
        int width, col;
        std::string shown;
        int text_col;
        message_kind kind = message_kind::note;
    };
    const std::vector<row> cases = {
        {"", 32, 23, "", 15},
        {std::string(28, 'a'), 32, 23, std::string(28, 'a'), 1},
        {std::string(60, 'b'), 64, 7, std::string(60, 'b'), 1},
        {long_text, 80, 0, std::string(76, 'x'), 1},
        // A file's report gets one column more.
        {"ZOR.EXE: No such file or directory", 39, 20, "ZOR.EXE: No such file or directory", 1,
         message_kind::file_report},
        {std::string(75, 'c'), 80, 0, std::string(75, 'c'), 1, message_kind::file_report},
        {std::string(76, 'd'), 80, 0, std::string(76, 'd'), 1, message_kind::file_report},
        {std::string(29, 'e'), 33, 23, std::string(29, 'e'), 1},
    };
    for (const auto& c : cases) {
        const message_box_layout layout = message_box_geometry(c.text, c.kind);
        EXPECT_EQ(layout.box, (screen_box{8, c.col, 4, c.width})) << "text of " << c.text.size();
        EXPECT_EQ(layout.shown, c.shown) << "text of " << c.text.size();
        EXPECT_EQ(layout.text_col, c.text_col) << "text of " << c.text.size();
        EXPECT_EQ(layout.prompt_col, (c.width - 2 - 28) / 2) << "text of " << c.text.size();
    }
}

// A sentence longer than the box is wrapped between its words: its end is
// never lost.
TEST(MessageBoxGeometry, LongMessageOfWordsIsWrappedNotCut) {
    const std::string text =
        "ZOR.EXE changed on disk since zoredit read it; nothing was written. Quit and start "
        "zoredit again to edit the new file.";
    const message_box_layout layout = message_box_geometry(text, message_kind::file_report);
    const std::vector<std::string> lines = {
        "ZOR.EXE changed on disk since zoredit read it; nothing was written. Quit and",
        "start zoredit again to edit the new file."};
    EXPECT_EQ(layout.lines, lines);
    EXPECT_EQ(layout.shown, lines[0]);
    EXPECT_EQ(layout.box, (screen_box{8, 0, 5, 80}));
    EXPECT_EQ(layout.text_col, 1);
}

TEST(QuestionBoxGeometry, SizeAndPlace) {
    struct row {
        message_lines lines;
        int col, row;
        screen_box expected;
    };
    const std::vector<row> cases = {
        {{"Are you sure you want to update ZOR.EXE (Y/N)?"}, 0, 19, {19, 15, 3, 48}},
        {{"Updating ZOR.EXE"}, 0, 19, {19, 30, 3, 18}},
        {{"Exit program without saving changes (Y/N)?"}, 0, 19, {19, 17, 3, 44}},
        // Row 0 centres down the screen: (24 - n) / 2.
        {{"abc"}, 0, 0, {11, 37, 3, 5}},
        {{"one", "three", "two"}, 0, 0, {10, 36, 5, 7}},
        {{"abc"}, 5, 2, {2, 5, 3, 5}},
        // 77 characters fill the screen; longer lines are cut to fit.
        {{std::string(77, 'x')}, 0, 19, {19, 0, 3, 79}},
        {{std::string(78, 'x')}, 0, 19, {19, 0, 3, 80}},
        {{std::string(120, 'x')}, 0, 19, {19, 0, 3, 80}},
        // A corner that would push the box off the screen is moved back.
        {{std::string(20, 'x')}, 70, 24, {22, 58, 3, 22}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(question_box_geometry(c.lines, c.col, c.row), c.expected) << c.lines.front();
}

// On a taller screen the boxes move down with its middle (7 rows at 40)
// and centred ones centre on all its rows; nothing moves sideways, as the
// whole screen is centred in a wider terminal.
TEST(BoxGeometry, TallerScreenKeepsTheBoxesInTheMiddle) {
    terminal_session terminal{terminal_kind::headless, {40, 100}};
    EXPECT_EQ(
        message_box_geometry("ZOR.EXE: No such file or directory", message_kind::file_report).box,
        (screen_box{15, 20, 4, 39}));
    EXPECT_EQ(question_box_geometry({"Exit program without saving changes (Y/N)?"}, 0, 19),
              (screen_box{26, 17, 3, 44}));
    EXPECT_EQ(question_box_geometry({"abc"}, 0, 0), (screen_box{19, 37, 3, 5}));
    EXPECT_EQ(question_box_geometry({std::string(20, 'x')}, 70, 40), (screen_box{37, 58, 3, 22}));

    scripted_keys keys({key(key_code::escape)});
    std::vector<std::string> seen;
    keys.on_read = [&](std::size_t) { seen = read_screen_text(); };
    show_message(keys, "Moved down");
    ASSERT_EQ(seen.size(), 40u);
    EXPECT_NE(seen[16].find("Moved down"), std::string::npos);
}

TEST(ReadChoiceKey, ReturnsOnlyAllowedKeysOrEscape) {
    struct row {
        std::vector<key_event> keys;
        std::string allowed;
        char32_t expected;
        std::size_t keys_read;
    };
    const std::vector<row> cases = {
        {{ch('y')}, "YN", U'Y', 1},
        {{ch('N')}, "YN", U'N', 1},
        {{key(key_code::escape)}, "YN", escape_choice, 1},
        {{ch('x'), key(key_code::enter), key(key_code::f10), ch('n')}, "YN", U'N', 4},
        {{key(key_code::resize), ch('a'), key(key_code::escape)}, "YN", escape_choice, 3},
        // Allowed keys are compared, as written, with the upper-cased key.
        {{ch('y'), key(key_code::escape)}, "y", escape_choice, 2},
        // An empty set takes the first key, upper-cased.
        {{ch('q')}, "", U'Q', 1},
        {{key(key_code::f10)}, "", U'\0', 1},
        {{key(key_code::enter)}, "", U'\r', 1},
        {{key(key_code::resize), ch('7')}, "", U'7', 2},
        // Only typed characters match: a function key is never "allowed".
        {{key(key_code::f2), ch('1')}, std::string("1\0", 2), U'1', 2},
        // A character outside ASCII is not taken for an allowed letter.
        {{key_event::character(U'\u0159'), ch('y')}, "YN", U'Y', 2},
    };
    for (const auto& c : cases) {
        scripted_keys keys(c.keys);
        EXPECT_EQ(read_choice_key(keys, c.allowed), c.expected)
            << "allowed \"" << c.allowed << "\"";
        EXPECT_EQ(c.keys.size() - keys.left(), c.keys_read) << "allowed \"" << c.allowed << "\"";
    }
}

TEST(ChoiceOf, KeysAsQuestionsSeeThem) {
    const std::vector<std::pair<key_event, std::optional<char32_t>>> cases = {
        {ch('a'), U'A'},
        {ch('Z'), U'Z'},
        {ch('5'), U'5'},
        {key(key_code::escape), escape_choice},
        {key(key_code::enter), U'\r'},
        {key(key_code::tab), U'\t'},
        {key(key_code::backspace), U'\b'},
        {key(key_code::f10), U'\0'},
        {key(key_code::up), U'\0'},
        {key(key_code::resize), std::nullopt},
    };
    for (const auto& [k, expected] : cases) EXPECT_EQ(choice_of(k), expected);
}

TEST(WaitForEscapeOrEnter, SwallowsEveryOtherKey) {
    for (const key_code closing : {key_code::escape, key_code::enter}) {
        scripted_keys keys({ch('Y'), key(key_code::f10), key(key_code::tab), ch(' '),
                            key(key_code::resize), key(closing), ch('n')});
        wait_for_escape_or_enter(keys);
        EXPECT_EQ(keys.left(), 1u);  // only the key after the closing one is left
    }
}

// The one key loop under every screen: each key to the handler, the bell
// for a refused one, and the end at close or result.
TEST(KeyLoop, HandsEachKeyToTheHandlerUntilItIsDone) {
    using screen::key_reply;
    for (const key_reply end : {key_reply::close, key_reply::result}) {
        scripted_keys keys({ch('a'), ch('b'), ch('c'), ch('d')});
        std::string seen;
        int bells = 0;
        const key_reply reply = screen::run_key_loop(
            keys,
            [&](const key_event& k) {
                seen += static_cast<char>(k.ch);
                if (k.ch == U'b') return key_reply::refused;
                return k.ch == U'c' ? end : key_reply::handled;
            },
            [&] { ++bells; });
        EXPECT_EQ(reply, end);
        EXPECT_EQ(seen, "abc");
        EXPECT_EQ(bells, 1);
        EXPECT_EQ(keys.left(), 1u);
    }
}

// The boxes drawn on a headless 80x25 screen, read back while they wait.
class BoxOnScreen : public ::testing::Test {
protected:
    screen::terminal_session terminal{screen::terminal_kind::headless};

    // Fills the screen behind the boxes with a pattern to see it come back.
    static void fill_backdrop() {
        screen::window backdrop({0, 0, 25, 80, screen::border_kind::none,
                                 screen::color_role::screen, screen::window_layer::backdrop});
        for (int r = 0; r < 25; ++r)
            backdrop.put_text(r, 0, std::string(80, static_cast<char>('a' + r % 26)));
    }
    static std::string at(const std::vector<std::string>& rows, int row, int col, std::size_t len) {
        // Rows are UTF-8; the box characters take three bytes each.
        std::u32string wide;
        const std::string& line = rows.at(static_cast<std::size_t>(row));
        for (std::size_t i = 0; i < line.size();) {
            const auto b = static_cast<unsigned char>(line[i]);
            const std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            char32_t c = n == 1 ? b : b & (0xFF >> (n + 1));
            for (std::size_t k = 1; k < n; ++k)
                c = (c << 6) | (static_cast<unsigned char>(line[i + k]) & 0x3F);
            wide += c;
            i += n;
        }
        std::string out;
        for (char32_t c : wide.substr(static_cast<std::size_t>(col), len)) {
            switch (c) {
                case U'\u2554':
                case U'\u2557':
                case U'\u255A':
                case U'\u255D':
                    out += '+';
                    break;
                case U'\u2550':
                    out += '=';
                    break;
                case U'\u2551':
                    out += '|';
                    break;
                default:
                    out += c < 0x80 ? static_cast<char>(c) : '?';
            }
        }
        return out;
    }
};

TEST_F(BoxOnScreen, MessageBoxStandsAtRowEightAndComesOffAgain) {
    fill_backdrop();
    const auto before = screen::read_screen_text();
    std::vector<std::string> seen;
    scripted_keys keys({ch('x'), key(key_code::enter)});
    bool box_coloured = false;
    keys.on_read = [&](std::size_t) {
        seen = screen::read_screen_text();
        box_coloured = screen::cell_has_role(8, 20, screen::color_role::message_box) &&
                       screen::cell_has_role(9, 22, screen::color_role::message_box);
    };
    show_message(keys, "ZOR.EXE: No such file or directory", message_kind::file_report);

    // Box of 39 columns at column 20, rows 8 to 11.
    EXPECT_EQ(at(seen, 8, 19, 41), "i+=====================================+i");
    EXPECT_EQ(at(seen, 9, 19, 41), "j| ZOR.EXE: No such file or directory  |j");
    EXPECT_EQ(at(seen, 10, 19, 41), "k|    Press ESCape to Continue....     |k");
    EXPECT_EQ(at(seen, 11, 19, 41), "l+=====================================+l");
    EXPECT_EQ(at(seen, 12, 19, 41), std::string(41, 'm'));
    EXPECT_TRUE(box_coloured);
    EXPECT_EQ(screen::read_screen_text(), before);
    EXPECT_EQ(keys.left(), 0u);
}

TEST_F(BoxOnScreen, QuestionIsLeftAlignedAndProgressCentred) {
    fill_backdrop();
    const auto before = screen::read_screen_text();
    std::vector<std::string> seen;
    scripted_keys keys({ch('x'), ch('y')});
    keys.on_read = [&](std::size_t) { seen = screen::read_screen_text(); };
    EXPECT_EQ(ask_question(keys, 0, 19, {"Exit program without saving changes (Y/N)?"}, "YN"),
              U'Y');
    EXPECT_EQ(at(seen, 19, 17, 44), "+==========================================+");
    EXPECT_EQ(at(seen, 20, 16, 46), "u|Exit program without saving changes (Y/N)?|u");
    EXPECT_EQ(at(seen, 21, 17, 44), "+==========================================+");
    EXPECT_EQ(screen::read_screen_text(), before);

    progress_box progress = show_progress(0, 19, {"Updating ZOR.EXE"});
    const auto shown = screen::read_screen_text();
    EXPECT_EQ(at(shown, 19, 29, 20), "t+================+t");
    EXPECT_EQ(at(shown, 20, 29, 20), "u|Updating ZOR.EXE|u");
    EXPECT_EQ(at(shown, 21, 29, 20), "v+================+v");
    progress.close();
    EXPECT_FALSE(progress.is_open());
    EXPECT_EQ(screen::read_screen_text(), before);
}

}  // namespace
}  // namespace zor::screen
