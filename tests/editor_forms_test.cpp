// The four rules editors without a terminal: their forms checked against
// the editors' tables of columns, and each form run by the form engine from
// a key script on a grid of characters, over a model decoded from a
// generated rules region, then saved or thrown away as the user chose.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "codec_support.h"
#include "editors/editor_form.h"
#include "editors/rep_field.h"
#include "editors/table_forms.h"
#include "files/saved_game.h"
#include "form_test_support.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "screen/form_messages.h"
#include "test_text.h"

namespace zor {
namespace {

using screen::form_result;
using screen::key_code;
using screen::key_event;
using screen::testing::grid_surface;
using screen::testing::scripted_keys;
using testing::decoded_model;
using testing::generate;
using testing::generated;
using testing::lower;
using testing::padded;

// ---- the forms against the editors' tables
//
// What each field says and where it stands is the editors' own table; the
// screen tests (tests/e2e/editors_e2e.cpp) read titles, headers, columns
// and help lines back from the running program. Here: what every editor
// form must be for the engine to run it as the editors expect.

struct expected_field {
    std::size_t col;
    std::string picture;
    std::string help;
    bool display_only;
    bool checked;
    bool choices;
};

std::string xs(std::size_t n) { return std::string(n, 'X'); }

struct list_editor_case {
    const char* name;
    screen::form_layout (*make)(rules_model&, rules_model&);
    std::size_t records;
};

const std::vector<list_editor_case> list_editors = {
    {"units", make_unit_form, unit_count},
    {"improvements", make_improvement_form, impr_count},
    {"terrain", make_terrain_form, terrain_count},
};

// The editors' full-width window above the status lines, asking before
// either way out.
void expect_editor_frame(const screen::form_layout& layout) {
    EXPECT_EQ(layout.frame.row, 0u);
    EXPECT_EQ(layout.frame.col, 0u);
    EXPECT_EQ(layout.frame.height, 22u);
    EXPECT_EQ(layout.frame.width, 80u);
    EXPECT_EQ(layout.frame.border, screen::frame_border::single_line);
    EXPECT_TRUE(layout.options.ask_on_exit);
    EXPECT_TRUE(layout.options.ask_on_quit);
    EXPECT_FALSE(layout.options.enter_on_last_field_accepts);
    EXPECT_NO_THROW(screen::validate_form_layout(layout));
}

void expect_field(const screen::form_field& field, const expected_field& want, std::size_t index) {
    EXPECT_EQ(field.col, want.col) << "field " << index;
    EXPECT_EQ(field.picture, want.picture) << "field " << index;
    EXPECT_EQ(field.help, want.help) << "field " << index;
    EXPECT_EQ(field.display_only, want.display_only) << "field " << index;
    EXPECT_EQ(static_cast<bool>(field.check), want.checked) << "field " << index;
    EXPECT_EQ(field.is_number(), want.picture.front() == 'U') << "field " << index;
}

// A record per table row; the name first and never entered; every other
// field has its help, holds a number exactly when its picture takes only
// digits, and a field with a list offers the tech names and is checked.
TEST(EditorLayouts, ListEditorsHaveANameThenFieldsWithHelpAndTheTechList) {
    const generated g = generate(3);
    for (const list_editor_case& editor : list_editors) {
        SCOPED_TRACE(editor.name);
        rules_model model = decoded_model(g);
        rules_model on_disk = model;
        const screen::form_layout layout = editor.make(model, on_disk);
        expect_editor_frame(layout);
        ASSERT_TRUE(layout.records.has_value());
        EXPECT_EQ(layout.records->row, 1u);
        EXPECT_EQ(layout.records->visible_rows, 19u);
        EXPECT_EQ(layout.records->record_count, editor.records);
        ASSERT_GE(layout.fields.size(), 2u);
        EXPECT_TRUE(layout.fields.front().display_only);
        for (std::size_t f = 1; f < layout.fields.size(); ++f) {
            const screen::form_field& field = layout.fields[f];
            EXPECT_FALSE(field.display_only) << f;
            EXPECT_FALSE(field.help.empty()) << f;
            EXPECT_EQ(field.is_number(), field.picture.find_first_not_of('U') == std::string::npos)
                << f;
            if (!field.choice_values.empty()) {
                // Rep: the advances by name, each putting back its number.
                EXPECT_EQ(field.choice_values.front(), "0") << f;
                EXPECT_EQ(field.choices.back(), rep_always_available_text) << f;
                EXPECT_EQ(field.choice_values.back(), "127") << f;
            } else if (!field.choices.empty()) {
                EXPECT_EQ(field.choices, model.tech_choices) << f;
                EXPECT_TRUE(static_cast<bool>(field.check)) << f;
            }
        }
    }
}

TEST(EditorLayouts, LeaderFormHasANameRowPerLeaderAndOnlyThePresentTraits) {
    rules_model model = decoded_model(generate(4));
    rules_model on_disk = model;
    const screen::form_layout layout = make_leader_form(model, on_disk);
    expect_editor_frame(layout);
    EXPECT_FALSE(layout.records.has_value());

    const std::array<expected_field, 3> traits{{
        {20, xs(13), "Trait 1. (Press F2 for choices)", false, true, true},
        {40, xs(13), "Trait 2. (Press F2 for choices)", false, true, true},
        {60, xs(13), "Trait 3. (Press F2 for choices)", false, true, true},
    }};
    // The fields leader after leader: the name, then its present traits.
    std::size_t f = 0;
    std::size_t trait_fields = 0;
    for (std::size_t leader = 0; leader < leader_count; ++leader) {
        ASSERT_LT(f, layout.fields.size());
        EXPECT_EQ(layout.fields[f].row, leader + 2);
        expect_field(layout.fields[f], {1, xs(13), "", true, false, false}, f);
        ++f;
        for (std::size_t t = 0; t < trait_count; ++t) {
            if (!leader_has_trait(leader, t)) continue;
            ASSERT_LT(f, layout.fields.size());
            EXPECT_EQ(layout.fields[f].row, leader + 2) << f;
            expect_field(layout.fields[f], traits[t], f);
            const std::vector<std::string> rows(trait_texts[t].begin(), trait_texts[t].end());
            EXPECT_EQ(layout.fields[f].choices, rows) << f;
            ++f;
            ++trait_fields;
        }
    }
    EXPECT_EQ(f, layout.fields.size());
    EXPECT_EQ(trait_fields, 34u);
    // Leader 3 carries only its third trait.
    std::vector<std::size_t> leader3_cols;
    for (const auto& field : layout.fields)
        if (field.row == 5 && !field.display_only) leader3_cols.push_back(field.col);
    EXPECT_EQ(leader3_cols, std::vector<std::size_t>{60});
}

// ---- forms run by the engine

class EditorForm : public ::testing::Test {
protected:
    explicit EditorForm(bool edge = false, std::uint32_t seed = 5)
        : g(generate(seed, edge)), model(decoded_model(g)), on_disk(model) {}

    // Runs a form to its end on the grid and applies the editor's ending.
    form_result run(const screen::form_layout& layout, const editor_ending& end) {
        return run_editor_form(layout, surface, keys, end);
    }
    form_result run_units() { return run_table(unit_editor); }
    // The unit editor over units of their own, as the saved-game editor runs it.
    form_result run_units_apart(saved_units& units, const std::function<void()>& save) {
        units_on_disk = units;
        return run(make_unit_form(model, units, units_on_disk),
                   [&](form_result r) { end_unit_record_edit(r, save); });
    }
    form_result run_table(const table_editor& editor) {
        return run(editor.make_form(model, on_disk),
                   [&](form_result r) { end_table_edit(model, on_disk, r, editor); });
    }

    void key(key_code code, int times = 1) {
        for (int i = 0; i < times; ++i) keys.add(key_event::of(code));
    }
    void type(std::string_view text) { keys.add_text(text); }
    // Blanks the field from the cursor on and types the text.
    void retype(std::string_view text, int width) {
        key(key_code::del, width);
        type(text);
    }
    void save() {
        key(key_code::f10);
        type("y");
    }
    void quit() {
        key(key_code::escape);
        type("y");
    }
    // The keys so far, then a callback while the form is still running (the
    // engine is driven key by key so that the screen can be looked at).
    void drive(const screen::form_layout& layout,
               const std::function<void(screen::form_engine&)>& at_end) {
        screen::form_engine engine(layout, surface);
        engine.start();
        while (!keys.empty()) ASSERT_FALSE(engine.handle_key(keys.read_key()).has_value());
        at_end(engine);
    }

    // The unit block as a fresh decode of the generated region holds it.
    rules_model fresh() const { return decoded_model(g); }

    generated g;
    rules_model model;
    // The rules as the file holds them, for the change marks.
    rules_model on_disk;
    saved_units units_on_disk{};
    grid_surface surface;
    scripted_keys keys;
};

// Each value of a record in the field that stands for it (where the
// fields stand on the screen is pinned by tests/e2e/editors_e2e.cpp).
TEST_F(EditorForm, ListFormsShowEachRecordsValuesInTheirColumns) {
    const screen::form_layout layout = make_unit_form(model, on_disk);
    drive(make_unit_form(model, on_disk), [&](screen::form_engine&) {
        for (std::size_t k = 0; k < 19; ++k) {
            const std::size_t row = 2 + k;
            EXPECT_EQ(surface.text_at(row, 1, 11), padded(text_of(model.unit_table[k].name), 11))
                << k;
            for (std::size_t v = 0; v < 10; ++v) {
                const screen::form_field& field = layout.fields[v + 1];
                EXPECT_EQ(surface.text_at(row, 1 + field.col, field.width()),
                          padded(std::to_string(g.rules.units[k].values[v]), field.width()))
                    << "unit " << k << " value " << v;
            }
            EXPECT_EQ(
                surface.text_at(row, 1 + layout.fields[11].col, 20),
                padded(testing::expected_tech_name(g.rules, g.rules.units[k].values[10]), 20));
        }
    });
}

TEST_F(EditorForm, TerrainAndImprovementValuesSitInTheirColumns) {
    const screen::form_layout terrain = make_terrain_form(model, on_disk);
    drive(make_terrain_form(model, on_disk), [&](screen::form_engine&) {
        for (std::size_t k = 0; k < 19; ++k) {
            EXPECT_EQ(surface.text_at(2 + k, 2, 11), padded(g.rules.terrain[k].name, 11)) << k;
            for (std::size_t v = 0; v < 5; ++v)
                EXPECT_EQ(surface.text_at(2 + k, 1 + terrain.fields[v + 1].col, 2),
                          padded(std::to_string(g.rules.terrain[k].values[v]), 2))
                    << "terrain " << k << " value " << v;
        }
    });
    grid_surface other;
    screen::form_engine engine(make_improvement_form(model, on_disk), other);
    engine.start();
    for (std::size_t i = 0; i < 19; ++i) {
        const auto& want = g.rules.improvements[i];
        EXPECT_EQ(other.text_at(2 + i, 27, 3), padded(std::to_string(want.cost), 3)) << i;
        EXPECT_EQ(other.text_at(2 + i, 34, 2), padded(std::to_string(want.maint), 2)) << i;
        EXPECT_EQ(other.text_at(2 + i, 40, 20),
                  padded(testing::expected_tech_name(g.rules, want.tech), 20))
            << i;
    }
}

TEST_F(EditorForm, UnitAttackSavedWithF10ChangesOnlyItsByteAndClearsUpToDate) {
    const std::uint8_t old_atk = g.rules.units[2].values[4];
    const std::uint8_t new_atk = old_atk == 9 ? 8 : 9;
    key(key_code::down, 2);
    key(key_code::tab, 4);  // rpl typ mov mx -> atk
    retype(std::to_string(new_atk), 3);
    save();
    EXPECT_EQ(run_units(), form_result::accept);
    EXPECT_EQ(model.unit_table[2].atk, new_atk);
    auto expected = fresh().unit_block;
    expected.at(g.layout.unit_values[2][4]) = new_atk;
    EXPECT_EQ(model.unit_block, expected);
}

TEST_F(EditorForm, UnitTechTypedInAnyCaseIsStoredAndShownAsSpelled) {
    const std::size_t advance = 23;
    const std::string name = g.rules.tech_names[advance];
    key(key_code::tab, 10);  // record 0, tech column
    retype(lower(name), 20);
    key(key_code::tab);
    const std::int16_t read_tech = model.unit_table[0].tech;
    drive(make_unit_form(model, on_disk), [&](screen::form_engine& engine) {
        EXPECT_EQ(engine.field_text(0, 11), padded(name, 20));
        EXPECT_EQ(surface.text_at(2, 59, 20), padded(name, 20));
        // The check only judges; the table takes the name when the form
        // stores the field.
        EXPECT_EQ(model.unit_table[0].tech, read_tech);
    });

    keys = {};
    key(key_code::tab, 10);
    retype(lower(name), 20);
    save();
    EXPECT_EQ(run_units(), form_result::accept);
    EXPECT_EQ(model.unit_table[0].tech, static_cast<std::int16_t>(advance));
    EXPECT_EQ(text_of(model.unit_table[0].tech_name), name);
}

TEST_F(EditorForm, UnknownTechIsRefusedAndKeepsTheCursorUntilCorrected) {
    key(key_code::tab, 10);
    retype("no such advance", 20);
    key(key_code::tab);
    drive(make_unit_form(model, on_disk), [&](screen::form_engine& engine) {
        EXPECT_EQ(surface.description,
                  "Field value is too large or small (no advance of that name; F2 lists them)");
        EXPECT_EQ(engine.current_record(), 0u);
        EXPECT_EQ(engine.current_field(), 11u);
        EXPECT_EQ(engine.field_text(0, 11), padded("no such advance", 20));
        EXPECT_EQ(model.unit_table[0].tech, g.rules.units[0].values[10]);
    });
    // F10 cannot end the form while the text is refused; ESC can.
    keys = {};
    key(key_code::tab, 10);
    retype("no such advance", 20);
    key(key_code::f10);
    type("y");
    quit();
    EXPECT_EQ(run_units(), form_result::cancel);
}

TEST_F(EditorForm, RepDescriptionNamesTheAdvanceOfANumber) {
    const std::string name46 = g.rules.tech_names[46];
    const std::string name0 = g.rules.tech_names[0];
    const std::pair<std::string_view, std::string> cases[] = {
        {"46 ", "46 = " + name46},
        {"4 6", "46 = " + name46},
        {"127", "127 = always available"},
        {"0  ", "0 = " + name0},
        {"   ", "0 = " + name0},  // what the field stores for blanks
        {"66 ", "66 = " + g.rules.tech_names[66]},
        {"67 ", ""},  // no advance: the field's own help shows
        {"126", ""},
        {"255", ""},
        {"***", ""},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(describe_rep_value(model, text), shown) << "\"" << text << "\"";
}

// Rep while it is the current field: the stored number's advance, the
// typed number's as it is typed; a stored number that names no advance
// shows the field's help and stays as it is.
TEST_F(EditorForm, RepNamesItsAdvanceWhileCurrentAndF2PutsBackTheNumber) {
    const std::size_t rpl_byte = g.layout.unit_values[0][0];
    model.unit_block.at(rpl_byte) = 99;
    decode_units(model);
    on_disk = model;
    const std::string rep_help(unit_number_columns[0].help);
    const screen::form_layout layout = make_unit_form(model, on_disk);

    drive(layout, [&](screen::form_engine&) { EXPECT_EQ(surface.description, rep_help); });
    type("4");
    drive(layout, [&](screen::form_engine&) {
        EXPECT_EQ(surface.description, "4 = " + g.rules.tech_names[4]);
    });
    keys = {};
    type("46");
    drive(layout, [&](screen::form_engine&) {
        EXPECT_EQ(surface.description, "46 = " + g.rules.tech_names[46]);
    });

    // Record 1: F2, the last row ("always available"), Enter.
    keys = {};
    key(key_code::down);
    key(key_code::f2);
    key(key_code::end);
    key(key_code::enter);
    drive(layout, [&](screen::form_engine& engine) {
        EXPECT_EQ(engine.field_text(1, 1), "127");
        EXPECT_EQ(surface.description, "127 = always available");
    });
    // F2 opens on the advance the field holds.
    keys = {};
    key(key_code::down, 2);
    key(key_code::f2);
    const std::uint8_t rpl2 = g.rules.units[2].values[0];
    drive(layout, [&](screen::form_engine& engine) {
        ASSERT_TRUE(engine.choice_list_open());
        const std::size_t row = rpl2 == 127 ? tech_count : rpl2;
        EXPECT_EQ(surface.text_at(surface.list_box.row + 1 + surface.selected_row,
                                  surface.list_box.col + 1, layout.fields[1].choices[row].size()),
                  layout.fields[1].choices[row]);
        engine.handle_key(key_event::of(key_code::escape));
    });

    keys = {};
    key(key_code::down);
    key(key_code::f2);
    key(key_code::end);
    key(key_code::enter);
    save();
    EXPECT_EQ(run_units(), form_result::accept);
    EXPECT_EQ(model.unit_table[1].rpl, 127);
    EXPECT_EQ(model.unit_table[0].rpl, 99);
    EXPECT_EQ(model.unit_block.at(rpl_byte), 99);
    EXPECT_EQ(model.unit_block.at(g.layout.unit_values[1][0]), 127);
}

TEST_F(EditorForm, UnitTechNoneSavesAsFFFF) {
    std::size_t k = 0;
    while (g.rules.units[k].values[10] >= 67) ++k;  // a unit that needs an advance
    key(key_code::down, static_cast<int>(k));
    key(key_code::tab, 10);
    retype("NoNe", 20);
    save();
    EXPECT_EQ(run_units(), form_result::accept);
    EXPECT_EQ(model.unit_table[k].tech, 255);
    const std::size_t at = g.layout.unit_values[k][10];
    EXPECT_EQ(model.unit_block.at(at), 0xFF);
    EXPECT_EQ(model.unit_block.at(at + 1), 0xFF);
}

// A digit typed when the field is full must not replace its last one
// ("100" into Maint leaving 10): it is refused in the column's own words.
TEST_F(EditorForm, ADigitPastAFullFieldIsRefusedWithTheColumnsRange) {
    struct full_case {
        screen::form_layout (*make_form)(rules_model&, rules_model&);
        int tabs;  // from the first field
        std::string typed, kept, message;
    };
    const std::vector<full_case> cases{
        {make_improvement_form, 1, "100", "10", "Maint takes 0 to 99"},
        {make_improvement_form, 0, "1234", "123", "Cost takes 0 to 255"},
        {make_terrain_form, 2, "120", "12", "Food takes 0 to 99"},
        {make_unit_form, 1, "12", "1", "ALS takes 0 to 9"},
    };
    for (const full_case& c : cases) {
        surface = {};
        keys = {};
        key(key_code::tab, c.tabs);
        type(c.typed);
        drive(c.make_form(model, on_disk), [&](screen::form_engine& engine) {
            EXPECT_EQ(engine.field_text(0, engine.current_field()).substr(0, c.kept.size()), c.kept)
                << c.typed;
            EXPECT_EQ(surface.description, c.message) << c.typed;
        });
    }
}

TEST_F(EditorForm, ValueOverOneByteIsRefused) {
    key(key_code::tab, 4);
    retype("300", 3);
    key(key_code::tab);
    drive(make_unit_form(model, on_disk), [&](screen::form_engine& engine) {
        EXPECT_EQ(surface.description, "Field value is too large or small (0 to 255)");
        EXPECT_EQ(engine.current_field(), 5u);
    });
    keys = {};
    key(key_code::down, 3);
    retype("255", 3);
    save();
    EXPECT_EQ(run_table(improvement_editor), form_result::accept);
    EXPECT_EQ(model.impr_table[3].cost, 255);
}

TEST_F(EditorForm, EscapeThrowsAwayEvenTheTechTheCheckWrote) {
    key(key_code::tab, 10);
    retype("none", 20);
    key(key_code::tab);  // the check has written tech 255 into the table
    key(key_code::down);
    key(key_code::escape);
    type("n");  // back to editing, nothing lost
    quit();
    const rules_model before = fresh();
    EXPECT_EQ(run_units(), form_result::cancel);
    for (std::size_t k = 0; k < unit_count; ++k) {
        EXPECT_EQ(model.unit_table[k].tech, before.unit_table[k].tech) << k;
        EXPECT_EQ(text_of(model.unit_table[k].tech_name), text_of(before.unit_table[k].tech_name))
            << k;
        EXPECT_EQ(model.unit_table[k].atk, before.unit_table[k].atk) << k;
    }
    EXPECT_EQ(model.unit_block, before.unit_block);
}

TEST_F(EditorForm, UnitsApartAreSavedByTheirOwnActionAndNeverReachTheRules) {
    saved_units units = model.unit_table;
    const auto rules_units = model.unit_block;
    const auto rules_table = units;
    int writes = 0;
    key(key_code::tab, 4);
    retype("11", 3);
    save();
    EXPECT_EQ(run_units_apart(units, [&] { ++writes; }), form_result::accept);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(units[0].atk, 11);
    EXPECT_EQ(model.unit_block, rules_units);
    EXPECT_EQ(model.unit_table[0].atk, rules_table[0].atk);

    // ESC writes nothing, into the file or the units.
    const std::int16_t saved_tech = units[0].tech;
    ASSERT_NE(saved_tech, tech_none);
    keys = {};
    key(key_code::tab, 10);
    retype("none", 20);
    key(key_code::tab);
    quit();
    EXPECT_EQ(run_units_apart(units, [&] { ++writes; }), form_result::cancel);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(units[0].tech, saved_tech);
    EXPECT_EQ(units[0].atk, 11);
    EXPECT_EQ(model.unit_block, rules_units);
    EXPECT_EQ(model.unit_table[0].tech, rules_table[0].tech);
}

TEST_F(EditorForm, UnitsApartWithoutASaveActionLeaveTheRulesAlone) {
    saved_units units = model.unit_table;
    key(key_code::tab, 4);
    retype("11", 3);
    save();
    EXPECT_EQ(run_units_apart(units, {}), form_result::accept);
    EXPECT_EQ(model.unit_block, fresh().unit_block);
}

TEST_F(EditorForm, ImprovementCostSavesIntoTheGapBytesAndEscRestores) {
    const std::uint8_t old_cost = g.rules.improvements[1].cost;
    const std::uint8_t new_cost = old_cost == 40 ? 41 : 40;
    key(key_code::down);
    retype(std::to_string(new_cost), 3);
    save();
    EXPECT_EQ(run_table(improvement_editor), form_result::accept);
    auto expected = fresh().impr_block;
    expected.at(g.layout.impr_values[1][0]) = new_cost;
    EXPECT_EQ(model.impr_block, expected);

    keys = {};
    key(key_code::tab, 2);
    retype("none", 20);
    key(key_code::tab);
    quit();
    EXPECT_EQ(run_table(improvement_editor), form_result::cancel);
    EXPECT_EQ(model.impr_table[0].tech, g.rules.improvements[0].tech);
    EXPECT_EQ(model.impr_block, expected);
}

TEST_F(EditorForm, TerrainOffersNoChoicesAndF10AlwaysEncodes) {
    key(key_code::f2);
    drive(make_terrain_form(model, on_disk), [&](screen::form_engine& engine) {
        EXPECT_EQ(surface.description, screen::form_no_choices_text);
        EXPECT_FALSE(engine.choice_list_open());
    });
    keys = {};
    save();
    EXPECT_EQ(run_table(terrain_editor), form_result::accept);
    EXPECT_EQ(model.terrain_block, fresh().terrain_block);

    // An edit on a row that scrolled away has reached the table; ESC takes
    // it back out.
    keys = {};
    key(key_code::tab, 2);  // food of terrain 0
    retype("77", 2);
    key(key_code::page_down);
    drive(make_terrain_form(model, on_disk), [&](screen::form_engine& engine) {
        ASSERT_GT(engine.first_visible_record(), 0u);
        EXPECT_EQ(model.terrain_table[0].food, 77);
    });
    end_table_edit(model, on_disk, form_result::cancel, terrain_editor);
    EXPECT_EQ(model.terrain_table[0].food, g.rules.terrain[0].values[2]);
}

class EdgeEditorForm : public EditorForm {
protected:
    EdgeEditorForm() : EditorForm(true, 1) {}
};

// F10 checks the tech fields on screen that nobody touched; one that shows
// "None" over tech 67 must not become 255 by it.
TEST_F(EdgeEditorForm, UntouchedTechOfNoAdvanceKeepsItsValueAtF10) {
    ASSERT_EQ(model.unit_table[6].tech, 67);
    save();
    EXPECT_EQ(run_units(), form_result::accept);
    EXPECT_EQ(model.unit_table[6].tech, 67);
    EXPECT_EQ(text_of(model.unit_table[6].tech_name), "None");
    const std::size_t at = g.layout.unit_values[6][10];
    EXPECT_EQ(model.unit_block.at(at), 67);
    EXPECT_EQ(model.unit_block.at(at + 1), 0xFF);
}

TEST_F(EdgeEditorForm, LongImprovementNameIsShownCutTo24) {
    const std::string name = g.rules.improvements[40].name;
    ASSERT_EQ(name.size(), 25u);
    key(key_code::page_down, 2);
    drive(make_improvement_form(model, on_disk), [&](screen::form_engine& engine) {
        ASSERT_LE(engine.first_visible_record(), 40u);
        const std::size_t row = 2 + 40 - engine.first_visible_record();
        EXPECT_EQ(surface.text_at(row, 2, 25), name.substr(0, 24) + " ");
    });
    EXPECT_EQ(text_of(model.impr_table[40].name), name);
}

TEST_F(EdgeEditorForm, LeaderTraitsByFirstLetter) {
    // The first field is leader 0's trait 2 (it has no trait 1); two Tabs on
    // is leader 1's trait 1, then its trait 2 (an unknown code: "Error").
    key(key_code::tab, 2);
    retype("apple", 13);
    key(key_code::tab);
    type("f");
    key(key_code::tab);
    drive(make_leader_form(model, on_disk), [&](screen::form_engine& engine) {
        EXPECT_EQ(surface.text_at(4, 21, 13), "Aggressive   ");
        EXPECT_EQ(surface.description,
                  "Field value is too large or small (Expansionist, None or Perfectionist)");
        // The first letter typed in the field replaced its "Error".
        EXPECT_EQ(engine.field_text(0, engine.current_field()), padded("f", 13));
        // Leader 3: its name and its third trait only.
        EXPECT_EQ(surface.text_at(6, 2, 13), padded(g.rules.leaders[3].name, 13));
        EXPECT_EQ(surface.text_at(6, 15, 46), std::string(46, ' '));
        EXPECT_EQ(surface.text_at(6, 61, 13), text_of(model.leader_table[3].trait3));
    });
    EXPECT_EQ(text_of(model.leader_table[1].trait1),
              testing::expected_trait(0, g.rules.leaders[1].trait_codes[0]));
}

// A trait that differs from ZOR.EXE's is drawn as changed from the start;
// typed back to the file's word its mark goes, and typed away from it, it
// gets one.
TEST_F(EditorForm, LeaderTraitsAreMarkedWhereTheyDifferFromTheFile) {
    // Leader 1 carries all three traits, drawn on row 4 at columns 21, 41, 61.
    const auto other_word = [](std::size_t trait, std::string_view now) {
        return trait_texts[trait][now == trait_texts[trait][0] ? 2 : 0];
    };
    leader_rec& leader = model.leader_table[1];
    set_text(leader.trait3, other_word(2, text_of(leader.trait3)));
    drive(make_leader_form(model, on_disk), [&](screen::form_engine&) {
        EXPECT_EQ(surface.role_at(4, 21), screen::form_role::field);
        EXPECT_EQ(surface.role_at(4, 41), screen::form_role::field);
        EXPECT_EQ(surface.role_at(4, 61), screen::form_role::changed_field);
    });

    surface = {};
    key(key_code::tab, 2);
    retype(other_word(0, text_of(leader.trait1)).substr(0, 1), 13);
    key(key_code::tab, 2);
    retype(text_of(on_disk.leader_table[1].trait3).substr(0, 1), 13);
    key(key_code::tab);
    drive(make_leader_form(model, on_disk), [&](screen::form_engine&) {
        EXPECT_EQ(surface.text_at(4, 21, 13), other_word(0, text_of(leader.trait1)));
        EXPECT_EQ(surface.role_at(4, 21), screen::form_role::changed_field);
        EXPECT_EQ(surface.role_at(4, 41), screen::form_role::field);
        EXPECT_EQ(surface.text_at(4, 61, 13), text_of(on_disk.leader_table[1].trait3));
        EXPECT_EQ(surface.role_at(4, 61), screen::form_role::field);
    });
}

TEST_F(EdgeEditorForm, LeaderTraitsSaveAsTraitWordsAndEscRestores) {
    key(key_code::tab, 2);
    retype("f", 13);
    key(key_code::tab);
    retype("p", 13);
    save();
    EXPECT_EQ(run_table(leader_editor), form_result::accept);
    EXPECT_EQ(text_of(model.leader_table[1].trait1), "Friendly     ");
    EXPECT_EQ(text_of(model.leader_table[1].trait2), "Perfectionist");
    auto expected = fresh().leader_block;
    for (std::size_t t : {0u, 1u}) {
        expected.at(g.layout.trait_words[1][t]) = 0xFF;
        expected.at(g.layout.trait_words[1][t] + 1) = 0xFF;
    }
    EXPECT_EQ(model.leader_block, expected);

    keys = {};
    key(key_code::tab, 2);
    retype("n", 13);
    key(key_code::tab);
    quit();
    EXPECT_EQ(run_table(leader_editor), form_result::cancel);
    EXPECT_EQ(text_of(model.leader_table[1].trait1), "Friendly     ");
    EXPECT_EQ(model.leader_block, expected);
}

// ---- a form saved without an edit changes no byte

// Rules regions with odd values: the edge fixture; odd words everywhere and
// every advance name made of 'A's (so that names of one length are equal);
// and a tech block of 'A's only, which reads as one advance name cut to the
// field and 66 empty ones.
std::vector<std::uint8_t> edge_region() { return generate(1, true).region; }

std::vector<std::uint8_t> odd_values_and_equal_names() {
    fixture::fixture_random random(77);
    auto region = testing::odd_values_region(2, random);
    const generated g = generate(2);
    for (const auto& name : g.layout.tech_names)
        std::fill_n(region.begin() + long(testing::tech_at + name.start), name.length,
                    std::uint8_t{'A'});
    return region;
}

std::vector<std::uint8_t> one_long_advance_name() {
    auto region = edge_region();
    std::fill_n(region.begin() + long(testing::tech_at), tech_block_size, std::uint8_t{'A'});
    return region;
}

struct odd_rules_case {
    const char* name;
    std::vector<std::uint8_t> (*region)();
};

const odd_rules_case odd_rules[] = {
    {"edge fixture", edge_region},
    {"odd values, equal names", odd_values_and_equal_names},
    {"one long advance name", one_long_advance_name},
};

struct rules_editor_case {
    const char* name;
    const table_editor* editor;
};

const rules_editor_case rules_editors[] = {
    {"units", &unit_editor},
    {"improvements", &improvement_editor},
    {"terrain", &terrain_editor},
    {"leaders", &leader_editor},
};

// F10 and 'y' at once, or after paging to the last record (the rows that
// scroll away are checked too). A refusal would leave the form open: the
// ESC and 'y' behind then end it without saving, which the tests see.
const std::vector<std::pair<const char*, std::vector<key_code>>> untouched_scripts = {
    {"F10 at once", {}},
    {"F10 after paging down", {key_code::page_down, key_code::page_down, key_code::page_down}},
};

form_result save_untouched(const screen::form_layout& layout, const std::vector<key_code>& moves,
                           const editor_ending& end) {
    grid_surface surface;
    scripted_keys keys;
    for (key_code move : moves) keys.add(key_event::of(move));
    keys.add(key_event::of(key_code::f10));
    keys.add(key_event::character('y'));
    keys.add(key_event::of(key_code::escape));
    keys.add(key_event::character('y'));
    return run_editor_form(layout, surface, keys, end);
}

TEST(UntouchedForm, RulesEditorsSavedWithF10LeaveTheRawBlocksAsRead) {
    for (const odd_rules_case& rules : odd_rules) {
        const std::vector<std::uint8_t> region = rules.region();
        for (const rules_editor_case& editor : rules_editors) {
            for (const auto& [script, moves] : untouched_scripts) {
                SCOPED_TRACE(std::string(rules.name) + ", " + editor.name + ", " + script);
                rules_model model;
                testing::load_region(model, region);
                decode_rules(model);
                rules_model on_disk = model;
                const auto end = [&](form_result r) {
                    end_table_edit(model, on_disk, r, *editor.editor);
                };
                EXPECT_EQ(save_untouched(editor.editor->make_form(model, on_disk), moves, end),
                          form_result::accept);
                EXPECT_EQ(testing::region_of(model), region);
            }
        }
    }
}

TEST(UntouchedForm, SavedGameUnitEditorSavedWithF10LeavesTheBlockAsRead) {
    fixture::fixture_random random(78);
    for (const odd_rules_case& rules : odd_rules) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            for (const auto& [script, moves] : untouched_scripts) {
                SCOPED_TRACE(std::string(rules.name) + ", saved units " + std::to_string(seed) +
                             ", " + script);
                rules_model model;
                testing::load_region(model, rules.region());
                decode_rules(model);
                save_unit_block_t block = testing::odd_saved_units(seed, random);
                const save_unit_block_t read = block;
                // As the saved-game editor does: the units into unit_table,
                // and a confirmed F10 encodes them back into the block.
                saved_units units{};
                decode_saved_units(block, model, units);
                int writes = 0;
                const auto end = [&](form_result r) {
                    end_unit_record_edit(r, [&] {
                        encode_saved_units(units, block);
                        ++writes;
                    });
                };
                saved_units on_disk = units;
                EXPECT_EQ(save_untouched(make_unit_form(model, units, on_disk), moves, end),
                          form_result::accept);
                EXPECT_EQ(writes, 1);
                EXPECT_EQ(block, read);
            }
        }
    }
}

}  // namespace
}  // namespace zor

namespace zor {
namespace {

// Which fields of the editors describe their value, and what they say of a
// typed text: a stated meaning, or nothing (the help shows).
TEST(CodedFields, EditorsDescribeTheValuesTheirHelpGivesMeaningsFor) {
    const testing::generated g = testing::generate(2);
    rules_model model = testing::decoded_model(g);
    rules_model on_disk = model;
    struct one_case {
        screen::form_layout layout;
        std::string label;
        std::string_view text;
        std::string said;
    };
    const one_case cases[] = {
        {make_unit_form(model, on_disk), "ALS", "1", "Type of Unit: 1 = AIR"},
        {make_unit_form(model, on_disk), "ALS", " ", "Type of Unit: 0 = LAND"},
        {make_unit_form(model, on_disk), "ALS", "3", ""},
        {make_unit_form(model, on_disk), "ALS", "*", ""},
        {make_unit_form(model, on_disk), "M", "0", "Must end at city/carrier: 0 = NO"},
        {make_unit_form(model, on_disk), "Cost", "12", "Resource Cost: 12 = 120"},
        {make_unit_form(model, on_disk), "Vis", "2 ", "Visibility: 2 = 2 on land"},
        {make_unit_form(model, on_disk), "Spc", "5", "Special attribute: 5 = Transport"},
        {make_improvement_form(model, on_disk), "Cost", "25 ", "Resource Cost: 25 = 250"},
        {make_improvement_form(model, on_disk), "Cost", "999", ""},  // above the byte: refused
        {make_terrain_form(model, on_disk), "Def", "6 ", "Defense modifier: 6 = 200%"},
        {make_terrain_form(model, on_disk), "Def", "5 ", ""},
    };
    for (const one_case& c : cases) {
        const auto field =
            std::find_if(c.layout.fields.begin(), c.layout.fields.end(),
                         [&](const screen::form_field& f) { return f.label == c.label; });
        ASSERT_NE(field, c.layout.fields.end()) << c.label;
        ASSERT_TRUE(field->describe_value) << c.label;
        EXPECT_EQ(field->describe_value(c.text), c.said) << c.label << " " << c.text;
    }
    // Columns whose help states no meaning keep to their help.
    const std::pair<screen::form_layout, std::vector<std::string>> plain[] = {
        {make_unit_form(model, on_disk), {"Mov", "Atk", "Def", "Carry", "Tech"}},
        {make_improvement_form(model, on_disk), {"Maint", "Tech"}},
        {make_terrain_form(model, on_disk), {"Cost", "Food", "Prod", "Trade"}},
    };
    for (const auto& [layout, labels] : plain) {
        std::size_t seen = 0;
        for (const screen::form_field& field : layout.fields) {
            if (std::find(labels.begin(), labels.end(), field.label) == labels.end()) continue;
            ++seen;
            EXPECT_FALSE(field.describe_value) << field.label;
        }
        EXPECT_EQ(seen, labels.size());
    }
}

}  // namespace
}  // namespace zor
