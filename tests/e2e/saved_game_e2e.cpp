// The Saved Game item in a real terminal: the file-name form, the unit
// editor on a saved game's units, what reaches the saved game's bytes, the
// refusals, and the rules' units coming back afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "e2e/find_names.h"
#include "e2e/tmux_session.h"
#include "editors/saved_game_editor.h"
#include "files/saved_game.h"
#include "fixture/fixture.h"
#include "rules/block_layout.h"
#include "screen/form_messages.h"
#include "screen/message_boxes.h"
#include "shell/main_menu.h"
#include "test_text.h"

namespace zor::e2e {
namespace {

namespace fs = std::filesystem;
using screen::message_box_geometry;
using screen::message_box_layout;
using screen::press_escape_text;
using testing::padded;

std::size_t byte_at(std::size_t unit, std::size_t offset) {
    return fixture::saved_units_offset + unit * save_unit_record_size + offset;
}

// make_fixture's default seed.
fixture::fixture_options fixture_defaults() { return {}; }

// Screen positions of the unit editor: record k on row 2 + k, a field of
// record-list column c at screen column 1 + c.
constexpr int unit_row0 = 2;
constexpr int atk_col = 1 + 29;
constexpr int tech_col = 1 + 58;
constexpr std::size_t atk_value = 4;  // in a unit's value list

class SavedGame : public ::testing::Test {
protected:
    game_folder game;
    fs::path exe = game.file("ZOR.EXE");
    fs::path save = game.file("ZORIL0.SVE");
    std::vector<std::uint8_t> exe_bytes;
    std::vector<std::uint8_t> save_bytes;
    std::unique_ptr<tmux_session> session;

    void SetUp() override {
        exe_bytes = backdate(exe);
        save_bytes = backdate(save);
        session = std::make_unique<tmux_session>(game.path(), std::vector<std::string>{});
        ASSERT_TRUE(session->wait_for_text(std::string(title_text))) << session->screen().dump();
    }

    void expect_game_program_untouched() const {
        EXPECT_EQ(read_bytes(exe), exe_bytes);
        EXPECT_EQ(fs::last_write_time(exe), long_ago);
    }

    // Picks Saved Game by its letter and waits for the file-name form.
    void open_name_form() const {
        session->send_keys({"s"});
        ASSERT_TRUE(session->wait_for_text(std::string(saved_game_prompt)))
            << session->screen().dump();
    }

    // Types a name into the form's field, clearing what it held, and ends it with Enter.
    void enter_name(std::string_view name) const {
        for (std::size_t i = 0; i < saved_game_name_width; ++i) session->send_keys({"DC"});
        session->type(name);
        session->send_keys({"Enter"});
    }

    // ESC, its question answered y, and the main menu is back.
    void leave_unit_editor() const {
        session->send_keys({"Escape"});
        ASSERT_TRUE(session->wait_for_text(std::string(screen::form_quit_question)))
            << session->screen().dump();
        session->send_keys({"y"});
        wait_for_menu();
    }

    void wait_for_unit_editor() const {
        ASSERT_TRUE(session->wait_for_text("UNIT EDITOR")) << session->screen().dump();
    }

    void wait_for_menu() const {
        ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
            return s.text(8, 32, 16) == "╔══════════════╗" && !s.contains("UNIT EDITOR") &&
                   !s.contains(std::string(saved_game_prompt)) &&
                   !s.contains(std::string(press_escape_text));
        })) << session->screen().dump();
    }

    // Shows the text in a message box and closes it with the key (ESC or Enter).
    void expect_message(const std::string& text, std::string_view closing = "Escape") const {
        ASSERT_TRUE(session->wait_for_text(std::string(press_escape_text)))
            << session->screen().dump();
        const screen_rows s = session->screen();
        const message_box_layout layout = message_box_geometry(text);
        EXPECT_EQ(s.text(8, layout.box.col, 1), "╔") << s.dump();
        EXPECT_EQ(
            s.text(9, layout.box.col + 1 + layout.text_col, static_cast<int>(layout.shown.size())),
            layout.shown)
            << s.dump();
        session->send_keys({closing});
        wait_for_menu();
    }

    void quit_without_question() const {
        session->send_keys({"q"});
        const auto status = session->wait_for_exit();
        ASSERT_TRUE(status.has_value()) << session->screen().dump();
        EXPECT_EQ(*status, 0);
    }
};

TEST_F(SavedGame, NameFormStandsBelowTheMenuAndOffersTheFirstSlot) {
    open_name_form();
    const screen_rows s = session->screen();
    EXPECT_EQ(s.text(15, 0, 1), "╔") << s.dump();
    EXPECT_EQ(
        s.text(15, 1, 29), std::string() + [] {
            std::string line;
            for (int i = 0; i < 29; ++i) line += "═";
            return line;
        }());
    EXPECT_EQ(s.text(15, 30, 20), "EDIT SAVED GAME FILE");
    EXPECT_EQ(s.text(15, 79, 1), "╗");
    EXPECT_EQ(s.text(16, 0, 80), "║Saved Game File: " + padded("zoril0.sve", 60) + " ║");
    EXPECT_EQ(s.text(17, 0, 1), "╚");
    EXPECT_EQ(s.text(17, 79, 1), "╝");
    EXPECT_EQ(description_row(s), padded(std::string(saved_game_help), 80));
    // The menu is still there above it.
    EXPECT_EQ(s.text(14, 32, 16), "║ Saved Game   ║");

    // ESC leaves at once: no question, nothing read, nothing written.
    session->send_keys({"Escape"});
    wait_for_menu();
    {
        // The menu's last rows come back from under the form, with the item
        // still highlighted.
        const screen_rows after = session->screen();
        EXPECT_EQ(after.text(15, 0, 80),
                  std::string(32, ' ') + "║ Quit         ║" + std::string(32, ' '));
        EXPECT_EQ(after.text(16, 32, 16), "╚══════════════╝");
        EXPECT_EQ(after.text(17, 0, 80), std::string(80, ' '));
        EXPECT_EQ(description_row(after),
                  padded("Load and Edit Units in a 'Saved Game' file.", 80));
    }
    EXPECT_EQ(read_bytes(save), save_bytes);
    quit_without_question();
    expect_game_program_untouched();
}

// F1 on the file-name prompt: the keys of a one-field form that Enter
// accepts, its list of the folder's saved games, and nothing of records or
// marks it does not have.
TEST_F(SavedGame, F1OnTheNamePromptListsOnlyItsOwnKeys) {
    open_name_form();
    session->send_keys({"F1"});
    ASSERT_TRUE(session->wait_for_text("Names the saved game whose unit types to edit."))
        << session->screen().dump();
    const screen_rows s = session->screen();
    for (const char* shown :
         {"Enter              accept the form", "F10                accept the form",
          "ESC                cancel the form", "F1                 this help",
          "F2                 list of choices"})
        EXPECT_TRUE(s.contains(shown)) << shown << "\n" << s.dump();
    for (const char* not_shown :
         {"record", "PgUp", "Ctrl-Home", "Shift-Tab", "Tab ", "**", "magenta", "y/n"})
        EXPECT_FALSE(s.contains(not_shown)) << not_shown << "\n" << s.dump();
    // Any key closes it and does nothing else.
    session->send_keys({"x"});
    ASSERT_TRUE(session->wait_for([](const screen_rows& now) {
        return !now.contains("this help") &&
               now.text(16, 0, 80) == "║Saved Game File: " + padded("zoril0.sve", 60) + " ║";
    })) << session->screen().dump();
    session->send_keys({"Escape"});
    wait_for_menu();
    quit_without_question();
    expect_game_program_untouched();
}

// F2 on the prompt lists the saved games of the folder, and only those:
// not ZOR.EXE, a backup of a saved game, or a file too short to be one.
// The one picked goes into the prompt, and Enter opens it.
TEST_F(SavedGame, F2OnTheNamePromptListsTheFoldersSavedGamesAndFillsThePrompt) {
    write_bytes(game.file("ZORIL3.SVE"), save_bytes);
    write_bytes(game.file("ZORIL0.SVE.BAK"), save_bytes);
    write_bytes(game.file("NOTES.TXT"), std::vector<std::uint8_t>(100, 'x'));
    open_name_form();
    session->send_keys({"F2"});
    // The list opens above the field (in the lower half of the screen), its
    // rows lined up with the field's text: two rows, and no more.
    ASSERT_TRUE(session->wait_for_text("ZORIL3.SVE")) << session->screen().dump();
    const screen_rows s = session->screen();
    EXPECT_EQ(s.text(12, 17, 12), "┌──────────┐") << s.dump();
    EXPECT_EQ(s.text(13, 17, 12), "│ZORIL0.SVE│") << s.dump();
    EXPECT_EQ(s.text(14, 17, 12), "│ZORIL3.SVE│") << s.dump();
    EXPECT_EQ(s.text(15, 17, 12), "└──────────┘") << s.dump();
    session->send_keys({"Down", "Enter"});
    ASSERT_TRUE(session->wait_for([](const screen_rows& now) {
        return now.text(16, 0, 80) == "║Saved Game File: " + padded("ZORIL3.SVE", 60) + " ║";
    })) << session->screen().dump();
    session->send_keys({"Enter"});
    wait_for_unit_editor();
    EXPECT_TRUE(session->screen().contains("UNIT EDITOR - ZORIL3.SVE")) << session->screen().dump();
    leave_unit_editor();
    quit_without_question();
    EXPECT_EQ(read_bytes(save), save_bytes);
    expect_game_program_untouched();
}

TEST_F(SavedGame, SavedEditReachesOnlyItsBytesAndTheRulesComeBack) {
    const auto saved_units = fixture::make_saved_units(fixture_defaults());
    const auto rules = fixture::make_fixture_rules(fixture_defaults());

    open_name_form();
    enter_name("zoril0.sve");  // the file is ZORIL0.SVE
    wait_for_unit_editor();
    {
        const screen_rows s = session->screen();
        // The title and the first status line name the file F10 writes
        // into, as it is spelled on disk.
        EXPECT_EQ(s.text(0, 27, 26), "─UNIT EDITOR - ZORIL0.SVE─") << s.dump();
        EXPECT_EQ(s.row(22),
                  padded(std::string(19, ' ') + "Press the F10 key to save into ZORIL0.SVE", 80));
        // The saved game's values, and unit 17's name whole.
        for (std::size_t k : {0u, 1u, 17u}) {
            const int row = unit_row0 + static_cast<int>(k);
            EXPECT_EQ(s.text(row, 1, 11), padded(saved_units[k].name, 11)) << k << "\n" << s.dump();
            EXPECT_EQ(s.text(row, atk_col, 3),
                      padded(std::to_string(saved_units[k].values[atk_value]), 3))
                << k;
        }
    }

    // Unit 0's attack value, then unit 1's tech set to none.
    const std::uint8_t old_atk = saved_units[0].values[atk_value];
    const std::uint8_t new_atk = static_cast<std::uint8_t>(old_atk == 200 ? 201 : 200);
    ASSERT_LT(saved_units[1].values[unit_tech_value], tech_none_from);
    session->send_keys({"Tab", "Tab", "Tab", "Tab"});  // rpl -> atk
    session->type(std::to_string(new_atk));
    session->send_keys({"Down", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab"});  // unit 1: atk -> tech
    for (int i = 0; i < 20; ++i) session->send_keys({"DC"});
    session->type("none");
    session->send_keys({"F10"});
    ASSERT_TRUE(session->wait_for_text(std::string(screen::form_exit_question)))
        << session->screen().dump();
    EXPECT_EQ(session->screen().text(unit_row0 + 1, tech_col, 20), padded("None", 20));
    session->send_keys({"y"});
    wait_for_menu();

    std::vector<std::uint8_t> expected = save_bytes;
    expected[byte_at(0, 20)] = new_atk;
    expected[byte_at(1, 32)] = 0xFF;
    expected[byte_at(1, 33)] = 0xFF;
    const std::vector<std::uint8_t> written = read_bytes(save);
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(written[i], expected[i]) << "byte " << i;

    // Edit Units shows the rules' units again.
    session->send_keys({"e"});
    wait_for_unit_editor();
    {
        const screen_rows s = session->screen();
        EXPECT_EQ(s.text(0, 33, 13), "─UNIT EDITOR─") << s.dump();
        EXPECT_EQ(s.row(22), padded(std::string(27, ' ') + "Press the F10 key to save", 80));
        for (std::size_t k : {0u, 1u}) {
            const int row = unit_row0 + static_cast<int>(k);
            EXPECT_EQ(s.text(row, atk_col, 3),
                      padded(std::to_string(rules.units[k].values[atk_value]), 3))
                << k << "\n"
                << s.dump();
        }
        EXPECT_NE(s.text(unit_row0 + 1, tech_col, 20), padded("None", 20));
    }
    leave_unit_editor();

    // Nothing of the rules changed: Quit asks nothing.
    quit_without_question();
    expect_game_program_untouched();
    EXPECT_EQ(read_bytes(save), expected);
}

// Find in a saved game's units: '/' from the Rep column (a number field)
// and a part of a name, then n to the next, past the last to the first;
// the cursor's record follows. Nothing is written.
TEST_F(SavedGame, FindAndNGoToTheUnitsThatHoldTheName) {
    const std::vector<std::string> names = names_of(fixture::make_saved_units(fixture_defaults()));
    open_name_form();
    enter_name("zoril0.sve");
    wait_for_unit_editor();
    const auto description_is = [&](const std::string& text) {
        ASSERT_TRUE(session->wait_for([&](const screen_rows& s) {
            return description_row(s) == padded(text, 80);
        })) << text
            << "\n"
            << session->screen().dump();
    };

    const std::string part = testing::lower(names.at(20).substr(1, 3));
    session->send_keys({"/"});
    description_is(std::string(screen::find_prompt_label));
    session->type(part);
    session->send_keys({"Enter"});
    int at = next_name_holding(names, 0, part);
    ASSERT_GT(at, 0);
    description_is(screen::find_result_text(part, names.at(static_cast<std::size_t>(at)), false));
    ASSERT_TRUE(session->wait_for_text("record " + std::to_string(at + 1) + " of 28"))
        << session->screen().dump();
    for (int round = 0; round < 30; ++round) {
        const int next = next_name_holding(names, at, part);
        session->send_keys({"n"});
        description_is(
            screen::find_result_text(part, names.at(static_cast<std::size_t>(next)), next <= at));
        ASSERT_TRUE(session->wait_for_text("record " + std::to_string(next + 1) + " of 28"))
            << session->screen().dump();
        const bool wrapped = next <= at;
        at = next;
        if (wrapped) break;
    }
    session->send_keys({"/"});
    description_is(std::string(screen::find_prompt_label) + part);
    for (std::size_t i = 0; i < part.size(); ++i) session->send_keys({"BSpace"});
    session->type("qxqz");
    session->send_keys({"Enter"});
    description_is("find \"qxqz\": not found");

    leave_unit_editor();
    quit_without_question();
    expect_game_program_untouched();
    EXPECT_EQ(read_bytes(save), save_bytes);
}

// Each F10 says at the foot of the menu what it wrote: the counts, and the
// backup's line under them the first time; an F10 that changed nothing
// says so, and the file keeps its bytes and its time.
TEST_F(SavedGame, EachSaveSaysWhatItWrote) {
    const auto saved_units = fixture::make_saved_units(fixture_defaults());
    const auto atk_of = [&](std::size_t k) {
        const std::uint8_t old = saved_units[k].values[atk_value];
        return static_cast<std::uint8_t>(old == 200 ? 201 : 200);
    };
    // Opens the offered game, types each attack given (unit by unit from
    // unit 0; none: no edit), and saves with F10 and y.
    const auto save_with = [&](const std::vector<int>& attacks) {
        open_name_form();
        session->send_keys({"Enter"});
        wait_for_unit_editor();
        session->send_keys({"Tab", "Tab", "Tab", "Tab"});  // rpl -> atk
        for (const int atk : attacks) {
            session->type(std::to_string(atk));
            session->send_keys({"Down"});
        }
        session->send_keys({"F10"});
        ASSERT_TRUE(session->wait_for_text(std::string(screen::form_exit_question)))
            << session->screen().dump();
        session->send_keys({"y"});
        wait_for_menu();
    };
    const auto expect_foot = [&](const std::string& above, const std::string& last) {
        ASSERT_TRUE(session->wait_for([&](const screen_rows& s) {
            // Row 23 ends in the "F1 Help" label, which the note leaves readable.
            return s.text(23, 0, 80) == padded(above, 72) + "F1 Help " &&
                   description_row(s) == padded(last, 80);
        })) << session->screen().dump();
    };

    // Two units' attack: two values in two units, and the backup.
    save_with({atk_of(0), atk_of(1)});
    expect_foot("ZORIL0.SVE updated: 2 values in 2 units",
                "Backup of ZORIL0.SVE written to ZORIL0.SVE.BAK");
    std::vector<std::uint8_t> expected = save_bytes;
    expected[byte_at(0, 20)] = atk_of(0);
    expected[byte_at(1, 20)] = atk_of(1);
    EXPECT_EQ(read_bytes(save), expected);
    EXPECT_EQ(read_bytes(game.file("ZORIL0.SVE.BAK")), save_bytes);

    // The next key takes the note away.
    session->send_keys({"x"});
    expect_foot("", "Load and Edit Units in a 'Saved Game' file.");

    // Nothing changed: said so, and nothing written.
    backdate(save);
    save_with({});
    expect_foot("", "ZORIL0.SVE already holds these values; nothing was written");
    EXPECT_EQ(read_bytes(save), expected);
    EXPECT_EQ(fs::last_write_time(save), long_ago);

    // One more value: its count alone, the backup kept as it was.
    save_with({202});
    expect_foot("", "ZORIL0.SVE updated: 1 value in 1 unit");
    expected[byte_at(0, 20)] = 202;
    EXPECT_EQ(read_bytes(save), expected);
    EXPECT_EQ(read_bytes(game.file("ZORIL0.SVE.BAK")), save_bytes);

    quit_without_question();
    expect_game_program_untouched();
}

TEST_F(SavedGame, LeavingTheEditorWithEscapeWritesNothing) {
    open_name_form();
    session->send_keys({"Enter"});  // the offered zoril0.sve
    wait_for_unit_editor();
    session->send_keys({"Tab", "Tab", "Tab", "Tab"});
    session->type("7");
    leave_unit_editor();

    quit_without_question();
    EXPECT_EQ(read_bytes(save), save_bytes);
    EXPECT_EQ(fs::last_write_time(save), long_ago);
    expect_game_program_untouched();
}

TEST_F(SavedGame, MissingAndShortFilesAreReportedAndOpenNoEditor) {
    std::vector<std::uint8_t> short_game(save_bytes.begin(), save_bytes.begin() + 9000);
    write_bytes(game.file("SHORT.SVE"), short_game);

    open_name_form();
    enter_name("nothere.sve");
    expect_message("nothere.sve: No such file or directory\n", "Enter");

    // The last name entered is offered next time.
    open_name_form();
    EXPECT_EQ(session->screen().text(16, 18, 60), padded("nothere.sve", 60))
        << session->screen().dump();
    enter_name("short.sve");
    expect_message("SHORT.SVE: not a saved game (shorter than 9920 bytes)\n");
    EXPECT_FALSE(session->screen().contains("UNIT EDITOR"));

    quit_without_question();
    EXPECT_EQ(read_bytes(game.file("SHORT.SVE")), short_game);
    EXPECT_EQ(read_bytes(save), save_bytes);
    expect_game_program_untouched();
}

// A backup holds the same bytes as the saved game it was taken from, but F10
// must never write into it: it is refused by its name before it is read.
TEST_F(SavedGame, ABackupIsNoSavedGameAndNothingIsWritten) {
    write_bytes(game.file("ZORIL0.BAK"), save_bytes);
    const auto backup_bytes = backdate(game.file("ZORIL0.BAK"));

    open_name_form();
    enter_name("zoril0.bak");
    expect_message("ZORIL0.BAK: not a saved game (a backup: its name ends in .BAK)\n");
    EXPECT_FALSE(session->screen().contains("UNIT EDITOR"));

    quit_without_question();
    EXPECT_EQ(read_bytes(game.file("ZORIL0.BAK")), backup_bytes);
    EXPECT_EQ(fs::last_write_time(game.file("ZORIL0.BAK")), long_ago);
    EXPECT_EQ(read_bytes(save), save_bytes);
    EXPECT_EQ(game.folder.entries(),
              (std::vector<std::string>{"ZOR.EXE", "ZORIL0.BAK", "ZORIL0.SVE"}));
    expect_game_program_untouched();
}

}  // namespace
}  // namespace zor::e2e
