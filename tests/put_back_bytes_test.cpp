// A value put back, by the F3 list's Del or by Ctrl-E in its editor, over
// a ZOR.EXE whose bytes for it are not the ones the encoders write (an odd
// tech high byte, an unknown trait code, a capital letter's code among the
// values of a scanned block): after Update the file holds its bytes again,
// every one of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "codec_support.h"
#include "editors/editor_form.h"
#include "editors/editors.h"
#include "form_test_support.h"
#include "game_bytes.h"
#include "operations/game_update.h"
#include "read_game.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "rules/rules_differences.h"
#include "rules/rules_put_back.h"
#include "rules/rules_region.h"
#include "temp_folder.h"

namespace zor {
namespace {

constexpr std::int32_t odd_game_offset = 0x244DD;

// Where the odd stored forms are.
constexpr std::size_t odd_unit = 5;               // tech word's high byte 0x5C
constexpr std::size_t odd_tech_impr = 3;          // the same
constexpr std::size_t letter_cost_impr = 6;       // cost 'M'
constexpr std::size_t letter_maint_impr = 7;      // maint 'Q'
constexpr std::size_t letter_trade_terrain = 16;  // trade 'K'
constexpr std::size_t letter_mov_terrain = 18;    // mov 'A'

// The first leader from `from` on that carries traits 2 and 3.
std::size_t leader_with_two_traits(std::size_t from) {
    std::size_t l = from;
    while (!leader_has_trait(l, 1) || !leader_has_trait(l, 2)) ++l;
    return l;
}
// Trait words with unknown codes and odd high bytes: every trait of the
// first leader that has all three, trait2 and trait3 of the next.
const std::size_t odd_trait_leader = [] {
    std::size_t l = 0;
    while (!leader_has_trait(l, 0) || !leader_has_trait(l, 1) || !leader_has_trait(l, 2)) ++l;
    return l;
}();
const std::size_t odd_trait_leader_2 = leader_with_two_traits(odd_trait_leader + 1);

// ZOR.EXE holding a generated rules region with those forms, in a folder.
struct odd_forms_game {
    odd_forms_game() {
        const testing::generated g = testing::generate(9);
        std::vector<std::uint8_t> region = g.region;
        const auto& at = g.layout;
        using testing::impr_at;
        using testing::leader_at;
        using testing::unit_at;
        region.at(unit_at + at.unit_tech_high[odd_unit]) = 0x5C;
        region.at(impr_at + at.impr_tech_high[odd_tech_impr]) = 0x5C;
        region.at(impr_at + at.impr_values[letter_cost_impr][0]) = 'M';
        region.at(impr_at + at.impr_values[letter_maint_impr][1]) = 'Q';
        region.at(at.terrain_values[letter_trade_terrain][4]) = 'K';
        region.at(at.terrain_values[letter_mov_terrain][0]) = 'A';
        std::uint8_t code = 0x07;
        for (std::size_t l : {odd_trait_leader, odd_trait_leader_2})
            for (std::size_t t = 0; t < trait_count; ++t) {
                if (at.trait_words[l][t] == fixture::no_offset) continue;
                region.at(leader_at + at.trait_words[l][t]) = code++;
                region.at(leader_at + at.trait_words[l][t] + 1) = 0x33;
            }
        exe = testing::game_exe(odd_game_offset, 9);
        std::copy(region.begin(), region.end(), exe.begin() + odd_game_offset);
        folder.write("ZOR.EXE", exe);
    }

    testing::temp_folder folder;
    std::vector<std::uint8_t> exe;  // as made
};

// One value of the odd forms: how to change it, and where it stands.
struct odd_value {
    const char* name;
    std::function<void(rules_model&)> change;
    std::string_view table;
    std::size_t record;
    std::string_view key;
};

void set_tech(rules_model& model, std::int16_t& tech, tech_name_field& name, std::int16_t to) {
    tech = to;
    set_tech_name(model, to, name);
}

void set_trait(rules_model& model, std::size_t l, std::size_t t, std::size_t row) {
    set_text(leader_trait(model.leader_table.at(l), t), trait_texts[t][row]);
}

const std::vector<odd_value>& odd_values() {
    static const std::vector<odd_value> values = {
        {"unit tech, odd high byte, to another advance",
         [](rules_model& m) {
             unit_rec& u = m.unit_table[odd_unit];
             set_tech(m, u.tech, u.tech_name, u.tech == 3 ? 4 : 3);
         },
         "units", odd_unit, "tech"},
        {"unit tech, odd high byte, to None",
         [](rules_model& m) {
             unit_rec& u = m.unit_table[odd_unit];
             set_tech(m, u.tech, u.tech_name, 70);
         },
         "units", odd_unit, "tech"},
        {"improvement tech, odd high byte",
         [](rules_model& m) {
             impr_rec& i = m.impr_table[odd_tech_impr];
             set_tech(m, i.tech, i.tech_name, 70);
         },
         "improvements", odd_tech_impr, "tech"},
        {"improvement cost that reads as a letter",
         [](rules_model& m) { m.impr_table[letter_cost_impr].cost = 12; }, "improvements",
         letter_cost_impr, "cost"},
        {"improvement maint that reads as a letter",
         [](rules_model& m) { m.impr_table[letter_maint_impr].maint = 3; }, "improvements",
         letter_maint_impr, "maint"},
        {"terrain trade that reads as a letter",
         [](rules_model& m) { m.terrain_table[letter_trade_terrain].trade = 2; }, "terrain",
         letter_trade_terrain, "trade"},
        {"terrain mov that reads as a letter",
         [](rules_model& m) { m.terrain_table[letter_mov_terrain].mov = 1; }, "terrain",
         letter_mov_terrain, "mov"},
        {"trait1, unknown code", [](rules_model& m) { set_trait(m, odd_trait_leader, 0, 0); },
         "leaders", odd_trait_leader, "trait1"},
        {"trait2, unknown code (its Error writes as Expansionist)",
         [](rules_model& m) { set_trait(m, odd_trait_leader, 1, 2); }, "leaders", odd_trait_leader,
         "trait2"},
        {"trait3, unknown code", [](rules_model& m) { set_trait(m, odd_trait_leader_2, 2, 1); },
         "leaders", odd_trait_leader_2, "trait3"},
    };
    return values;
}

const table_editor& odd_value_editor(std::string_view table) {
    const table_editor* editor = editor_of(table);
    if (editor == nullptr) throw std::logic_error("no editor for " + std::string(table));
    return *editor;
}

// The value changed as its editor's F10 leaves it in the raw block.
void change_and_keep(rules_model& model, const odd_value& value) {
    value.change(model);
    odd_value_editor(value.table).encode(model);
}

const rules_difference* difference_of(const std::vector<rules_difference>& differences,
                                      const odd_value& value) {
    for (const rules_difference& d : differences)
        if (d.table == value.table && d.index == value.record && d.key == value.key) return &d;
    return nullptr;
}

// Del's way: the F3 list's difference put back.
bool put_back_by_del(rules_model& model, const rules_model& on_disk, const odd_value& value) {
    const std::vector<rules_difference> differences = list_rules_differences(on_disk, model);
    const rules_difference* d = difference_of(differences, value);
    if (d == nullptr) return false;
    return put_back_value(model, on_disk, *d);
}

// Ctrl-E's way: the value's editor opened at it, Ctrl-E, F10.
bool put_back_by_ctrl_e(rules_model& model, rules_model& on_disk, const odd_value& value) {
    const std::optional<screen::form_layout> layout =
        value_form(model, on_disk, value.table, value.record, value.key);
    if (!layout) return false;
    screen::testing::grid_surface surface;
    using screen::testing::ch;
    using screen::testing::key;
    // A refusal would leave the form open: ESC and 'y' then end it unsaved.
    screen::testing::scripted_keys keys{key(screen::key_code::ctrl_e), key(screen::key_code::f10),
                                        ch('y'), key(screen::key_code::escape), ch('y')};
    const table_editor& editor = odd_value_editor(value.table);
    const screen::form_result result =
        run_editor_form(*layout, surface, keys,
                        [&](screen::form_result r) { end_table_edit(model, on_disk, r, editor); });
    return result == screen::form_result::accept;
}

struct put_back_way {
    const char* name;
    std::function<bool(rules_model&, rules_model&, const odd_value&)> put_back;
};

const put_back_way put_back_ways[] = {
    {"Del", put_back_by_del},
    {"Ctrl-E", put_back_by_ctrl_e},
};

TEST(PutBackBytes, TheFileReadsTheOddFormsAsWritten) {
    const odd_forms_game game;
    const testing::read_game read = testing::model_read_from(game.folder);
    const rules_model& m = read.model;
    EXPECT_EQ(m.impr_table[letter_cost_impr].cost, 'M');
    EXPECT_EQ(m.impr_table[letter_maint_impr].maint, 'Q');
    EXPECT_EQ(m.terrain_table[letter_trade_terrain].trade, 'K');
    EXPECT_EQ(m.terrain_table[letter_mov_terrain].mov, 'A');
    EXPECT_EQ(text_of(m.leader_table[odd_trait_leader].trait2), "Error");
    EXPECT_LT(m.unit_table[odd_unit].tech, 67);
    EXPECT_LT(m.impr_table[odd_tech_impr].tech, 67);
    // An encode right after the read changes nothing.
    rules_model encoded = m;
    encode_all_tables(encoded);
    EXPECT_EQ(join_blocks(encoded), join_blocks(m));
}

// Changed, kept with F10, put back, Update: ZOR.EXE is the file it was.
TEST(PutBackBytes, AValuePutBackLeavesZorExeAsItWas) {
    for (const put_back_way& way : put_back_ways)
        for (const odd_value& value : odd_values()) {
            SCOPED_TRACE(std::string(way.name) + ": " + value.name);
            const odd_forms_game game;
            testing::read_game read = testing::model_read_from(game.folder);
            rules_model on_disk = read.model;
            change_and_keep(read.model, value);
            ASSERT_EQ(list_rules_differences(on_disk, read.model).size(), 1u);

            ASSERT_TRUE(way.put_back(read.model, on_disk, value));
            EXPECT_TRUE(list_rules_differences(on_disk, read.model).empty());
            EXPECT_EQ(join_blocks(read.model), join_blocks(on_disk));
            const result<update_done, problem> done =
                update_game_program(read.model, on_disk, read.exe);
            ASSERT_TRUE(done);
            EXPECT_EQ(game.folder.read("ZOR.EXE"), game.exe);
        }
}

// Two values of one record changed, one put back: ZOR.EXE ends as if only
// the other had been changed, byte for byte.
struct two_values_case {
    const char* name;
    std::function<void(rules_model&)> kept;
    std::size_t taken;  // in odd_values()
};

TEST(PutBackBytes, OfTwoValuesOfARecordOnlyTheOtherChangesItsBytes) {
    const std::vector<two_values_case> cases = {
        {"unit's attack kept, its odd tech put back",
         [](rules_model& m) {
             m.unit_table[odd_unit].atk = m.unit_table[odd_unit].atk == 1 ? 2 : 1;
         },
         0},
        {"improvement's cost kept, its odd tech put back",
         [](rules_model& m) { m.impr_table[odd_tech_impr].cost = 1; }, 2},
        {"improvement's tech kept, its letter cost put back",
         [](rules_model& m) {
             impr_rec& i = m.impr_table[letter_cost_impr];
             set_tech(m, i.tech, i.tech_name, 70);
         },
         3},
        {"terrain's food kept, its letter trade put back",
         [](rules_model& m) { m.terrain_table[letter_trade_terrain].food = 9; }, 5},
        {"leader's trait3 kept, its odd trait2 put back",
         [](rules_model& m) { set_trait(m, odd_trait_leader, 2, 0); }, 8},
    };
    for (const put_back_way& way : put_back_ways)
        for (const two_values_case& c : cases) {
            const odd_value& taken = odd_values().at(c.taken);
            SCOPED_TRACE(std::string(way.name) + ": " + c.name);
            const odd_forms_game game;
            testing::read_game read = testing::model_read_from(game.folder);
            rules_model on_disk = read.model;
            rules_model only_kept = read.model;
            c.kept(only_kept);
            odd_value_editor(taken.table).encode(only_kept);

            c.kept(read.model);
            change_and_keep(read.model, taken);
            ASSERT_EQ(list_rules_differences(on_disk, read.model).size(), 2u);
            ASSERT_TRUE(way.put_back(read.model, on_disk, taken));
            EXPECT_EQ(join_blocks(read.model), join_blocks(only_kept));

            const result<update_done, problem> done =
                update_game_program(read.model, on_disk, read.exe);
            ASSERT_TRUE(done);
            EXPECT_EQ(done->values, 1u);
            std::vector<std::uint8_t> expected = game.exe;
            const auto region = join_blocks(only_kept);
            std::copy(region.begin(), region.end(), expected.begin() + odd_game_offset);
            EXPECT_EQ(game.folder.read("ZOR.EXE"), expected);
        }
}

}  // namespace
}  // namespace zor
