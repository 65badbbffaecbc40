// The list of the changes waiting for Update (F3 on the main menu) in a
// real terminal: its lines as DIFF words them, Del putting one value back
// (which Update then leaves as ZOR.EXE holds it), Enter opening the value's
// editor at its field, F1, and the key with nothing waiting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/editors_fixture.h"
#include "e2e/tmux_session.h"
#include "rules/block_layout.h"
#include "screen/form_messages.h"
#include "shell/main_menu.h"
#include "shell/pending_list.h"
#include "test_text.h"

namespace zor::e2e {
namespace {

class PendingList : public Editors {
protected:
    // Types a new attack into unit k's Atk (the unit editor open, the cursor
    // in record 0's first field), returns it; the form stays open.
    std::string change_attack(std::size_t k) {
        const std::string value = unit_value(k, 4) == "7" ? "6" : "7";
        repeat("Down", static_cast<int>(k));
        repeat("Tab", 4);
        wait_for_description("Attack Value.");
        session->type(value);
        keys({"Tab"});
        wait_for_description("Defensive Value.");
        return value;
    }
    // DIFF's line for unit k's attack.
    std::string attack_line(std::size_t k, const std::string& now) const {
        return "units " + std::to_string(k) + " \"" + written.rules.units.at(k).name + "\": atk " +
               unit_value(k, 4) + " -> " + now;
    }
    void wait_for_list() {
        wait_for_at(0, 27, std::string(pending_list_title));
        wait_for_description(pending_list_hint);
    }
    // The list's line i as the screen shows it: inside the border, after a blank.
    void wait_for_line(int i, const std::string& line) {
        wait_for_at(1 + i, 1, padded(" " + line, 78));
    }
    static std::string pending(const std::string& words) { return padded(words, 72) + "F1 Help "; }
};

// Two attacks saved; the list shows both, Del puts the first back (the
// count follows), and Update writes only the other: the first attack's
// byte stays as the file had it.
TEST_F(PendingList, DelPutsOneValueBackAndUpdateWritesOnlyTheOther) {
    const std::vector<std::uint8_t> original = read_bytes(exe);
    start();
    keys({"e"});
    wait_for_at(0, 34, "UNIT EDITOR");
    const std::string atk2 = change_attack(2);
    const std::string atk3 = unit_value(3, 4) == "7" ? "6" : "7";
    keys({"Down", "BTab"});  // record 3's Atk
    wait_for_description("Attack Value.");
    session->type(atk3);
    keys({"Tab"});
    wait_for_description("Defensive Value.");
    save_form();
    wait_for_at(23, 0, pending("2 values changed in 2 records; Update writes them, F3 lists them"));

    keys({"F3"});
    wait_for_list();
    wait_for_line(0, attack_line(2, atk2));
    wait_for_line(1, attack_line(3, atk3));
    {
        const screen_rows s = session->screen();
        EXPECT_EQ(s.text(0, 0, 1), "┌") << s.dump();
        EXPECT_EQ(s.text(21, 0, 1), "└");
        EXPECT_EQ(s.text(3, 1, 78), std::string(78, ' '));  // nothing more
        EXPECT_EQ(s.text(21, 66, 13), " line 1 of 2 ");
        // The count stays in view under the list.
        EXPECT_EQ(s.text(23, 0, 80),
                  pending("2 values changed in 2 records; Update writes them, F3 lists them"));
    }

    // F1 lists the list's own keys; any key closes the help.
    keys({"F1"});
    ASSERT_TRUE(session->wait_for_text("put the file's value back")) << session->screen().dump();
    EXPECT_TRUE(session->screen().contains(std::string(pending_list_purpose)));
    keys({"Space"});
    ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
        return !s.contains("put the file's value back");
    })) << session->screen().dump();

    // A resize lays the list out again: taller, and in the middle of a wider
    // terminal.
    session->resize(100, 30);
    wait_for_at(26, 10 + 66, " line 1 of 2 ");
    wait_for_at(1, 11, padded(" " + attack_line(2, atk2), 78));
    wait_for_at(28, 10,
                pending("2 values changed in 2 records; Update writes them, F3 lists them"));
    session->resize(80, 25);
    wait_for_at(21, 66, " line 1 of 2 ");

    keys({"DC"});
    wait_for_line(0, attack_line(3, atk3));
    wait_for_at(2, 1, std::string(78, ' '));
    wait_for_at(21, 66, " line 1 of 1 ");
    wait_for_at(23, 0, pending("1 value changed in 1 record; Update writes it, F3 lists it"));

    keys({"Escape"});
    wait_for_description(unit_menu_help);
    update();
    wait_for_at(23, 0, pending(""));

    std::vector<std::uint8_t> expected = original;
    const std::size_t block = written.unit_block_at();
    expected.at(block + written.layout.unit_values[3][4]) =
        static_cast<std::uint8_t>(std::stoi(atk3));
    const std::vector<std::uint8_t> now = read_bytes(exe);
    ASSERT_EQ(now.size(), original.size());
    EXPECT_EQ(now.at(block + written.layout.unit_values[2][4]),
              original.at(block + written.layout.unit_values[2][4]));
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], expected[i]) << "byte " << i;

    // Nothing waits now: the key says so instead of an empty list.
    keys({"F3"});
    wait_for_description(no_pending_changes);
    EXPECT_FALSE(session->screen().contains(std::string(pending_list_title)));
    quit_without_question();
}

// Enter opens the value's editor with the cursor in its field: a unit's
// attack below the first screen of records, a leader's third trait. A value
// typed there and saved shows in the list; ESC in the editor keeps what
// F10 saved before.
TEST_F(PendingList, EnterOpensTheEditorAtTheValuesField) {
    start();
    keys({"e"});
    wait_for_at(0, 34, "UNIT EDITOR");
    const std::string atk22 = change_attack(22);
    save_form();

    // Leader 3's third trait: Tab from leader 0's first field past every
    // trait the leaders before it carry.
    constexpr std::size_t leader = 3;
    ASSERT_TRUE(leader_has_trait(leader, 2));
    int tabs = 0;
    for (std::size_t l = 0; l < leader; ++l)
        for (std::size_t t = 0; t < trait_count; ++t) tabs += leader_has_trait(l, t) ? 1 : 0;
    for (std::size_t t = 0; t < 2; ++t) tabs += leader_has_trait(leader, t) ? 1 : 0;
    keys({"l"});
    wait_for_at(0, 31, "ZOR LEADER EDITOR");
    repeat("Tab", tabs);
    wait_for_description("Trait 3. (Press F2 for choices)");
    EXPECT_EQ(session->pane_format("#{cursor_y} #{cursor_x}"), "6 61");
    const std::string old_trait = session->screen().text(6, 61, 13);
    const std::string new_trait =
        old_trait.rfind("Civilized", 0) == 0 ? "Militaristic" : "Civilized";
    repeat("DC", 13);
    session->type(new_trait);
    keys({"Tab"});
    save_form();

    keys({"F3"});
    wait_for_list();
    wait_for_line(0, attack_line(22, atk22));
    ASSERT_TRUE(session->wait_for_text_at(
        2, 1, " leaders 3 \"" + written.rules.leaders[leader].name + "\": trait3 "));

    // Unit 22: the page of records that shows it, the cursor in its Atk.
    keys({"Enter"});
    wait_for_at(0, 34, "UNIT EDITOR");
    wait_for_description("Attack Value.");
    ASSERT_TRUE(session->wait_for_text("record 23 of 28")) << session->screen().dump();
    EXPECT_EQ(session->pane_format("#{cursor_y} #{cursor_x}"), "20 30");
    wait_for_at(20, 1, padded(written.rules.units[22].name, 11));
    // What is typed goes into that field: saved, the list says so.
    std::string again;
    for (const char* v : {"3", "4", "5"})
        if (again.empty() && v != unit_value(22, 4) && v != atk22) again = v;
    session->type(again);
    keys({"Tab"});
    save_form();
    wait_for_list();
    wait_for_line(0, attack_line(22, again));

    // Leader 3's third trait, on the leader's own row.
    keys({"Down", "Enter"});
    wait_for_at(0, 31, "ZOR LEADER EDITOR");
    wait_for_description("Trait 3. (Press F2 for choices)");
    EXPECT_EQ(session->pane_format("#{cursor_y} #{cursor_x}"), "6 61");
    wait_for_at(6, 61, padded(new_trait, 13));
    quit_form();
    // ESC in the editor kept what F10 had saved: both still wait.
    wait_for_list();
    wait_for_line(0, attack_line(22, again));
    wait_for_at(23, 0, pending("2 values changed in 2 records; Update writes them, F3 lists them"));

    keys({"Escape"});
    wait_for_description("Edit leader traits.");  // the item run last
    keys({"q"});
    ASSERT_TRUE(session->wait_for_text(std::string(quit_question))) << session->screen().dump();
    keys({"y"});
    const auto status = session->wait_for_exit();
    ASSERT_TRUE(status.has_value()) << session->screen().dump();
    EXPECT_EQ(*status, 0);
}

// LOAD of rules whose advance name differs: the name waits for Update as
// any value does, but no editor changes it, so Enter and Del say so and
// the list stays as it was.
TEST_F(PendingList, AnAdvanceNameFromLoadHasNoEditor) {
    constexpr std::size_t advance = 5;
    const std::vector<std::uint8_t> exe_bytes = read_bytes(exe);
    const auto region_at = static_cast<std::size_t>(written.options.rules_offset);
    std::vector<std::uint8_t> rules(
        exe_bytes.begin() + static_cast<std::ptrdiff_t>(region_at),
        exe_bytes.begin() + static_cast<std::ptrdiff_t>(region_at + rules_region_size));
    const std::string old_name = written.rules.tech_names[advance];
    std::string new_name = old_name;
    new_name[0] = new_name[0] == 'Q' ? 'Z' : 'Q';
    rules.at(terrain_block_size + written.layout.tech_names[advance].start) =
        static_cast<std::uint8_t>(new_name[0]);
    write_bytes(game.file("MY.DAT"), rules);

    session =
        std::make_unique<tmux_session>(game.path(), std::vector<std::string>{"LOAD", "MY.DAT"});
    wait_for_description(unit_menu_help);
    keys({"F3"});
    wait_for_list();
    const std::string line =
        "advances " + std::to_string(advance) + ": \"" + old_name + "\" -> \"" + new_name + "\"";
    wait_for_line(0, line);
    const std::string second = session->screen().text(2, 1, 78);

    for (const char* key : {"Enter", "DC"}) {
        SCOPED_TRACE(key);
        keys({key});
        ASSERT_TRUE(session->wait_for_text(std::string(advance_has_no_editor)))
            << session->screen().dump();
        keys({"Escape"});
        ASSERT_TRUE(session->wait_for([](const screen_rows& s) {
            return !s.contains(std::string(advance_has_no_editor));
        })) << session->screen().dump();
        wait_for_list();
        wait_for_line(0, line);
        EXPECT_EQ(session->screen().text(2, 1, 78), second);
    }

    keys({"Escape"});
    wait_for_description(unit_menu_help);
    keys({"q"});
    ASSERT_TRUE(session->wait_for_text(std::string(quit_question))) << session->screen().dump();
    keys({"y"});
    const auto status = session->wait_for_exit();
    ASSERT_TRUE(status.has_value()) << session->screen().dump();
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(read_bytes(exe), exe_bytes);
}

}  // namespace
}  // namespace zor::e2e
