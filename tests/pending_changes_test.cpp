// The changes waiting for Update, below the screen: one value put back
// alone (table and raw block), the editor's form opened at the value a
// change names, the list's keys, and the session after a change is taken
// back.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "codec_support.h"
#include "editors/editors.h"
#include "form_test_support.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "rules/rules_differences.h"
#include "rules/rules_put_back.h"
#include "rules/rules_region.h"
#include "rules/rules_text_cells.h"
#include "rules/table_columns.h"
#include "screen/form_engine.h"
#include "screen/line_list.h"
#include "shell/pending_list.h"

namespace zor {
namespace {

using testing::decoded_model;
using testing::generate;
using testing::generated;

// Another value than v, within 0 to 9 (every column takes those).
std::int16_t other_than(std::int16_t v) { return v == 1 ? 2 : 1; }

// The record holds both the advance's number and its name, so the name is set again from the new
// number; otherwise the two would disagree. A tech of 3 becomes 4, and any other becomes 3.
void change_unit_tech(rules_model& model, std::size_t unit) {
    unit_rec& rec = model.unit_table.at(unit);
    rec.tech = rec.tech == 3 ? 4 : 3;
    set_tech_name(model, rec.tech, rec.tech_name);
}

// The first leader that carries trait t, its trait set to another word.
std::size_t change_trait(rules_model& model, std::size_t t, std::size_t from_leader) {
    // The search has no upper bound, so some leader at or after from_leader must carry the trait.
    // The caller gets back the one found, which may lie further on than where it started.
    std::size_t l = from_leader;
    while (!leader_has_trait(l, t)) ++l;
    trait_field& field = leader_trait(model.leader_table.at(l), t);
    // Word 0 is used unless the field already reads that, in which case word 2 is, so the change
    // is a real one.
    const bool first = text_of(field) == trait_texts[t][0];
    set_text(field, trait_texts[t][first ? 2 : 0]);
    return l;
}

// Two changes to the same rules, `kept` made first and `taken` second. The record that `taken`
// returns, with the table and key given here, picks out its entry in the list of differences.
struct put_back_case {
    const char* name;
    std::function<void(rules_model&)> kept;  // a change that stays
    // The change taken back, and where: table, record, key.
    std::function<std::size_t(rules_model&)> taken;
    std::string_view table;
    std::string_view key;
};

// Put back beside another change: the rules end as if only the other had
// been made, byte for byte.
TEST(PutBackValue, TakesBackOneValueAndLeavesTheOthers) {
    const generated g = generate(7);
    const rules_model base = decoded_model(g);
    // Most kept changes lie close to the one taken back: the next unit, another value of the same
    // unit or improvement. Putting back a whole record would undo them as well. Trait numbers
    // count from 0 but their keys from 1, so trait 2 has the key trait3.
    const std::vector<put_back_case> cases = {
        {"another unit's attack",
         [](rules_model& m) { m.unit_table[2].atk = other_than(m.unit_table[2].atk); },
         [](rules_model& m) {
             m.unit_table[3].atk = other_than(m.unit_table[3].atk);
             return std::size_t{3};
         },
         "units", "atk"},
        {"the same unit's tech",
         [](rules_model& m) { m.unit_table[4].def = other_than(m.unit_table[4].def); },
         [](rules_model& m) {
             change_unit_tech(m, 4);
             return std::size_t{4};
         },
         "units", "tech"},
        {"an improvement's upkeep beside its cost",
         [](rules_model& m) { m.impr_table[1].cost = other_than(m.impr_table[1].cost); },
         [](rules_model& m) {
             m.impr_table[1].maint = other_than(m.impr_table[1].maint);
             return std::size_t{1};
         },
         "improvements", "maint"},
        {"a terrain's trade, a unit kept",
         [](rules_model& m) { m.unit_table[0].mov = other_than(m.unit_table[0].mov); },
         [](rules_model& m) {
             m.terrain_table[2].trade = other_than(m.terrain_table[2].trade);
             return std::size_t{2};
         },
         "terrain", "trade"},
        {"a leader's trait beside another's", [](rules_model& m) { change_trait(m, 0, 0); },
         [](rules_model& m) { return change_trait(m, 2, 1); }, "leaders", "trait3"},
    };
    for (const put_back_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected result is built on its own from the same base, without ever making the
        // second change.
        rules_model only_kept = base;
        c.kept(only_kept);
        // The changes are made in the decoded tables, while the comparison below is of the encoded
        // blocks, so each model is encoded once its changes are in.
        encode_all_tables(only_kept);
        rules_model both = base;
        c.kept(both);
        const std::size_t record = c.taken(both);
        encode_all_tables(both);

        const std::vector<rules_difference> before = list_rules_differences(base, both);
        // Each change must count as one difference, even the tech change, which sets both a number
        // and a name.
        ASSERT_EQ(before.size(), 2u);
        // Stays null if no entry matches table, record and key together, and the assertion after
        // the loop catches that.
        const rules_difference* taken = nullptr;
        for (const rules_difference& d : before)
            if (d.table == c.table && d.index == record && d.key == c.key) taken = &d;
        ASSERT_NE(taken, nullptr);
        const rules_difference change = *taken;

        ASSERT_TRUE(put_back_value(both, base, change));
        // The bytes and the listed differences are both compared, so a put-back that mended only
        // one of the two would fail.
        EXPECT_EQ(join_blocks(both), join_blocks(only_kept));
        EXPECT_EQ(pending_lines(list_rules_differences(base, both)),
                  pending_lines(list_rules_differences(base, only_kept)));
    }
}

// An advance's name (LOAD may bring one) has no editor, and a tech value
// that reads otherwise by that name alone has nothing to put back.
TEST(PutBackValue, RefusesAnAdvanceNameAndWhatTheRulesHaveNot) {
    const generated g = generate(7);
    const rules_model base = decoded_model(g);
    // The advance that unit 0 needs, so that renaming it also changes how that unit's tech reads
    // while its number stays the same.
    const auto advance = static_cast<std::size_t>(base.unit_table[0].tech);
    // The number is about to index the names, so it has to be a real advance.
    ASSERT_LT(advance, tech_count);
    rules_model loaded = base;
    set_text(loaded.tech_names[advance], "Otherlore");
    std::vector<rules_difference> refused = list_rules_differences(base, loaded);
    // The renamed advance and unit 0 at the least; other units that need the same advance add
    // more. Asserted because the first two entries are looked at next.
    ASSERT_GE(refused.size(), 2u);
    EXPECT_EQ(refused[0].table, advances_key);
    // rfind with position 0 can match only at the start, so this tests how the line begins.
    EXPECT_EQ(difference_line(refused[1]).rfind("units 0 ", 0), 0u) << difference_line(refused[1]);
    // Three made-up differences follow, each wrong in one way: a key that no unit has, a record
    // one past the last unit, and a table that does not exist.
    refused.push_back({"units", 0, "\"x\"", "nokey", "1", "2"});
    refused.push_back({"units", unit_count, "\"x\"", "atk", "1", "2"});
    refused.push_back({"spells", 0, "\"x\"", "atk", "1", "2"});
    for (const rules_difference& d : refused) {
        SCOPED_TRACE(difference_line(d));
        // A new copy each time, so a refusal that did change something shows up under its own
        // difference.
        rules_model now = loaded;
        // Refusing is not enough: the blocks and the list of differences must also stay as they
        // were.
        EXPECT_FALSE(put_back_value(now, base, d));
        EXPECT_EQ(join_blocks(now), join_blocks(loaded));
        EXPECT_EQ(pending_lines(list_rules_differences(base, now)),
                  pending_lines(list_rules_differences(base, loaded)));
    }
}

// ---- the editor opened at a change's value

struct value_form_case {
    // The record of the change and the record the cursor stands on are held apart because they
    // differ for leaders, where the field's row tells which leader is meant.
    std::string_view table;
    std::size_t record;
    std::string_view key;
    std::size_t cursor_record;  // the form's record (0 in the leader form)
};

TEST(ValueForm, CursorStartsInTheFieldTheChangeNames) {
    const generated g = generate(7);
    rules_model model = decoded_model(g);
    rules_model on_disk = model;
    std::size_t leader = 1;  // a leader past the first that carries trait 2
    while (!leader_has_trait(leader, 1)) ++leader;
    const std::vector<value_form_case> cases = {
        {"units", 0, "rpl", 0},    {"units", 25, "tech", 25},  // below the first screen of records
        {"units", 12, "atk", 12},  {"improvements", 30, "maint", 30},
        {"terrain", 3, "food", 3}, {"leaders", leader, "trait2", 0},
    };
    for (const value_form_case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.record) + " " +
                     std::string(c.key));
        const std::optional<screen::form_layout> layout =
            value_form(model, on_disk, c.table, c.record, c.key);
        // The layout is used without further checks from here on, so a missing one ends the test.
        ASSERT_TRUE(layout.has_value());
        screen::testing::grid_surface surface;
        screen::form_engine engine(*layout, surface);
        // The cursor is placed here, so the record and field are read only afterwards.
        engine.start();
        EXPECT_EQ(engine.current_record(), c.cursor_record);
        const screen::form_field& field = layout->fields.at(engine.current_field());
        EXPECT_EQ(field.key, c.key);
        // With the next check, this keeps the cursor's record in view: if ten rows were visible,
        // record 25 would need a first visible record from 16 to 25.
        EXPECT_LE(engine.first_visible_record(), c.cursor_record);
        if (layout->records) {
            EXPECT_LT(c.cursor_record,
                      engine.first_visible_record() + layout->records->visible_rows);
        } else {
            // Without records to scroll, the row has to identify the leader: leader 3 is on row 5.
            EXPECT_EQ(field.row, c.record + 2);  // the leader's own row
        }
    }
}

TEST(ValueForm, NoFormForAnAdvanceOrAValueNoEditorShows) {
    const generated g = generate(7);
    rules_model model = decoded_model(g);
    rules_model on_disk = model;
    EXPECT_FALSE(value_form(model, on_disk, advances_key, 5, "").has_value());
    // The unit exists and so does its name, but the name is not a value the form can open at.
    EXPECT_FALSE(value_form(model, on_disk, "units", 0, "name").has_value());
    // Records count from 0, so unit_count is the first number past the end.
    EXPECT_FALSE(value_form(model, on_disk, "units", unit_count, "atk").has_value());
    // A leader without a first trait has no field for it.
    std::size_t lacking = 0;
    while (leader_has_trait(lacking, 0)) ++lacking;
    EXPECT_FALSE(value_form(model, on_disk, "leaders", lacking, "trait1").has_value());
}

// ---- the list's keys

struct list_key_case {
    // `ends_with` is empty for a key that leaves the list open; otherwise it holds the action that
    // the list must hand back.
    const char* name;
    std::size_t rows;
    std::size_t selected;
    screen::list_action action;
    std::size_t selected_after;
    std::optional<screen::list_action> ends_with;
};

TEST(LineList, KeysMoveTheSelectionOrEndTheList) {
    using screen::list_action;
    const std::vector<list_key_case> cases = {
        {"down", 5, 1, list_action::next, 2, std::nullopt},
        {"down on the last", 5, 4, list_action::next, 4, std::nullopt},
        {"up on the first", 5, 0, list_action::previous, 0, std::nullopt},
        {"a page on", 30, 2, list_action::page_on, 12, std::nullopt},
        {"a page back past the first", 30, 4, list_action::page_back, 0, std::nullopt},
        {"last", 30, 4, list_action::last, 29, std::nullopt},
        {"first", 30, 14, list_action::first, 0, std::nullopt},
        {"open", 5, 3, list_action::open, 3, list_action::open},
        {"remove", 5, 2, list_action::remove, 2, list_action::remove},
        {"leave", 5, 2, list_action::leave, 2, list_action::leave},
        {"open with no lines", 0, 0, list_action::open, 0, std::nullopt},
        {"remove with no lines", 0, 0, list_action::remove, 0, std::nullopt},
        {"leave with no lines", 0, 0, list_action::leave, 0, list_action::leave},
    };
    for (const list_key_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 10 is the page height, and so the distance of the page moves in the cases.
        screen::choice_list_state state(c.rows, 10, c.selected);
        const std::optional<screen::line_pick> pick = screen::act_on_lines(state, c.action);
        EXPECT_EQ(state.selected(), c.selected_after);
        // Asserted first, because the block below reads `ends_with` whenever there is a pick.
        ASSERT_EQ(pick.has_value(), c.ends_with.has_value());
        if (pick) {
            EXPECT_EQ(pick->action, *c.ends_with);
            // The pick names the selected line. For leaving an empty list it is 0, which stands
            // for no line, so the action has to be looked at before the index.
            EXPECT_EQ(pick->index, c.selected_after);
        }
    }
}

// ---- the session

TEST(PendingChanges, ListedAsDiffWordsThemAndTakenBackOneByOne) {
    const generated g = generate(7);
    rules_model model = decoded_model(g);
    game_program_file game_program;
    // The session works on this very model, not on a copy: the values changed through `model`
    // below are the ones pending_changes finds.
    session run{model, game_program};
    // Copied before anything is changed, as the state that the pending changes are measured
    // against.
    run.on_disk = model;
    model.unit_table[2].atk = other_than(model.unit_table[2].atk);
    model.terrain_table[1].food = other_than(model.terrain_table[1].food);
    encode_all_tables(model);
    // No editor runs here to note the change, so the flag is cleared by hand; take_back_change
    // must set it again, but only once nothing is left.
    run.rules_up_to_date = false;

    // Listed once and used for both steps, so the second entry must still be good after the first
    // has been taken back.
    const std::vector<rules_difference> changes = pending_changes(run);
    ASSERT_EQ(changes.size(), 2u);
    const std::vector<std::string> lines = pending_lines(changes);
    const std::string unit_name(text_of(model.unit_table[2].name));
    // The value on disk comes first and the waiting one second: an attack of 1 changed to 2 ends
    // in "atk 1 -> 2".
    EXPECT_EQ(lines[0], "units 2 \"" + unit_name + "\": atk " +
                            std::to_string(run.on_disk.unit_table[2].atk) + " -> " +
                            std::to_string(model.unit_table[2].atk));
    EXPECT_EQ(lines[1], difference_line(changes[1]));
    EXPECT_EQ(lines[1].rfind("terrain 1 ", 0), 0u) << lines[1];
    // The one-line summary, unlike pending_lines, counts values and records separately; with one
    // change left, its nouns and pronouns turn singular.
    EXPECT_EQ(pending_line(run),
              "2 values changed in 2 records; Update writes them, F3 lists them");

    ASSERT_TRUE(take_back_change(run, changes[0]));
    EXPECT_FALSE(run.rules_up_to_date);  // the terrain's food still waits
    // The change that remains must be worded just as it was before the other went.
    EXPECT_EQ(pending_lines(pending_changes(run)), std::vector<std::string>{lines[1]});
    EXPECT_EQ(pending_line(run), "1 value changed in 1 record; Update writes it, F3 lists it");

    ASSERT_TRUE(take_back_change(run, changes[1]));
    EXPECT_TRUE(pending_changes(run).empty());
    EXPECT_TRUE(run.rules_up_to_date);  // Quit no longer asks
    // Taking back every change has to restore the encoded bytes too, not just empty the list.
    EXPECT_EQ(join_blocks(run.model), join_blocks(run.on_disk));
    EXPECT_EQ(pending_line(run), "");
}

}  // namespace
}  // namespace zor
