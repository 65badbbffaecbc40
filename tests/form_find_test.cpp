// Finding a record by its name: which name a text finds, where the cursor
// goes, and that the find keys leave typing into text fields alone.

#include "screen/form_find.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "form_test_support.h"
#include "screen/form_bindings.h"
#include "screen/form_engine.h"
#include "screen/form_messages.h"

namespace zor::screen {
namespace {

using testing::a_field, testing::word_field;
using testing::ch;
using testing::item_count;
using testing::item_rec;

std::vector<find_place> places_named(std::initializer_list<const char*> names) {
    std::vector<find_place> places;
    for (const char* name : names) places.push_back({name, {places.size(), 1}});
    return places;
}

TEST(FindName, NextNameHoldingTheTextInAnyCaseWrapping) {
    const std::vector<find_place> places =
        places_named({"Skiff", "Thornkin", "Galley", "THORN WALL", "Scout"});
    struct one_case {
        std::optional<std::size_t> from;
        const char* text;
        std::optional<find_hit> hit;
    };
    const one_case cases[] = {
        {std::nullopt, "thorn", find_hit{1, false}},
        {0, "thorn", find_hit{1, false}},
        {1, "thorn", find_hit{3, false}},  // the next, not the current one
        {3, "thorn", find_hit{1, true}},   // past the last, from the first
        {4, "thorn", find_hit{1, true}},
        {2, "LLEY", find_hit{2, true}},  // the only one is the current one
        {0, "s", find_hit{4, false}},    // "Scout": the current "Skiff" comes last
        {4, "s", find_hit{0, true}},
        {0, "rn w", find_hit{3, false}},  // blanks are part of the text
        {0, "zz", std::nullopt},
        {0, "", std::nullopt},
    };
    for (const one_case& c : cases)
        EXPECT_EQ(find_name(places, c.from, c.text), c.hit)
            << c.text << " from " << (c.from ? std::to_string(*c.from) : "none");
    EXPECT_EQ(find_name({}, 0, "a"), std::nullopt);
}

// A plain form like the leaders': a name per row, the editable fields of a
// row not always in every column.
TEST(FindPlaces, PlainFormGoesToTheClosestFieldOfTheNamesRow) {
    std::array<char, 9> names[3] = {{"Ana"}, {"Bo"}, {"Cy"}};
    std::int16_t values[4] = {};
    std::vector<form_field> fields;
    auto add_name = [&](std::size_t row, std::array<char, 9>& name) {
        form_field field = plain_field(row, 0, text_picture(8), bind_text(name));
        field.display_only = true;
        fields.push_back(field);
    };
    auto add_value = [&](std::size_t row, std::size_t col, std::int16_t& value) {
        fields.push_back(plain_field(row, col, digit_picture(2), bind_number(value)));
    };
    add_name(0, names[0]);
    add_value(0, 10, values[0]);
    add_value(0, 20, values[1]);
    add_name(1, names[1]);  // no field on its row: not a place
    add_name(2, names[2]);
    add_value(2, 20, values[2]);
    const form_shape shape{fields, 1, false};

    const std::vector<find_place> from_col_10 = find_places(shape, {0, 1});
    ASSERT_EQ(from_col_10.size(), 2U);
    EXPECT_EQ(from_col_10[0].name, "Ana");
    EXPECT_EQ(from_col_10[0].target, (field_position{0, 1}));
    EXPECT_EQ(from_col_10[1].name, "Cy");
    EXPECT_EQ(from_col_10[1].target, (field_position{0, 5}));
    EXPECT_EQ(find_places(shape, {0, 2})[0].target, (field_position{0, 2}));
    EXPECT_EQ(current_place(from_col_10, shape, {0, 5}), 1U);
    EXPECT_EQ(current_place(from_col_10, shape, {0, 2}), 0U);
}

// ---- in a running form

namespace find_keys {
const key_event ctrl_f = key_event::of(key_code::ctrl_f);
const key_event enter = key_event::of(key_code::enter);
const key_event esc = key_event::of(key_code::escape);
const key_event tab = key_event::of(key_code::tab);
const key_event backspace = key_event::of(key_code::backspace);
}  // namespace find_keys

// Items whose names hold "orn" at records 3, 12 and 25; the others are
// "Item<n>".
class FormFind : public ::testing::Test {
protected:
    FormFind() : table(item_count) {
        for (std::size_t r = 0; r < item_count; ++r) {
            std::string name = "Item" + std::to_string(r);
            if (r == 3) name = "Thornkin";
            if (r == 12) name = "ACORN";
            if (r == 25) name = "Horned";
            std::copy(name.begin(), name.end(), table[r].name.begin());
            table[r].a = static_cast<std::int16_t>(r);
        }
        std::span<item_rec> items(table);
        layout.records = form_record_list{1, 0, 19, item_count};
        form_field name = list_field(0, text_picture(8), bind_text(items, &item_rec::name));
        name.display_only = true;
        form_field a = list_field(10, digit_picture(3), bind_number(items, &item_rec::a), "A.");
        form_field b = list_field(15, digit_picture(2), bind_number(items, &item_rec::b), "B.");
        form_field word = list_field(20, text_picture(6), bind_text(items, &item_rec::word), "W.");
        layout.fields = {name, a, b, word};
        engine.emplace(layout, screen);
        engine->start();
    }
    void press(std::initializer_list<key_event> keys) {
        for (const key_event& key : keys) ASSERT_FALSE(engine->handle_key(key).has_value());
    }
    void type(std::string_view text) {
        for (char c : text) press({ch(c)});
    }

    std::vector<item_rec> table;
    form_layout layout;
    testing::grid_surface screen;
    std::optional<form_engine> engine;
};

TEST_F(FormFind, SlashAsksFindsNextWrapsAndSaysNotFound) {
    press({ch('/')});
    EXPECT_EQ(screen.description, find_prompt_label);
    EXPECT_EQ(screen.cursor_row, 24U);
    EXPECT_EQ(screen.cursor_col, find_prompt_label.size());
    type("ORN");
    EXPECT_EQ(screen.description, std::string(find_prompt_label) + "ORN");
    press({find_keys::enter});
    EXPECT_EQ(engine->current_record(), 3U);
    EXPECT_EQ(engine->current_field(), a_field);
    EXPECT_EQ(screen.description, "find \"ORN\": Thornkin");

    struct step {
        key_event key;
        std::size_t record;
        std::string said;
    };
    const step steps[] = {
        {ch('n'), 12, "find \"ORN\": ACORN"},
        {ch('n'), 25, "find \"ORN\": Horned"},
        {ch('n'), 3, "find \"ORN\": Thornkin (from the top)"},
        {find_keys::tab, 3, "B."},  // the next key takes the message away
    };
    for (const step& s : steps) {
        press({s.key});
        EXPECT_EQ(engine->current_record(), s.record) << s.said;
        EXPECT_EQ(screen.description, s.said);
    }

    // Ctrl-F opens on the text found last: Enter alone finds the next.
    press({find_keys::ctrl_f});
    EXPECT_EQ(screen.description, std::string(find_prompt_label) + "ORN");
    press({find_keys::enter});
    EXPECT_EQ(engine->current_record(), 12U);
    EXPECT_EQ(engine->current_field(), 2U);  // the column the cursor was in

    const std::size_t beeps = screen.beeps;
    press({ch('/')});
    type("zebra");
    press({find_keys::backspace});
    EXPECT_EQ(screen.description, std::string(find_prompt_label) + "zebr");
    press({find_keys::enter});
    EXPECT_EQ(screen.description, "find \"zebr\": not found");
    EXPECT_EQ(engine->current_record(), 12U);
    EXPECT_EQ(screen.beeps, beeps + 1);
}

TEST_F(FormFind, FindScrollsToARecordOffTheScreen) {
    press({ch('/')});
    type("horned");
    press({find_keys::enter});
    EXPECT_EQ(engine->current_record(), 25U);
    EXPECT_GT(engine->first_visible_record(), 6U);
}

TEST_F(FormFind, EscapeLeavesTheCursorAndNBeforeAnyFindIsRefused) {
    press({find_keys::tab, ch('n')});
    EXPECT_EQ(screen.description, find_nothing_yet_text);
    press({ch('/'), ch('x'), find_keys::esc});
    EXPECT_EQ(engine->current_record(), 0U);
    EXPECT_EQ(engine->current_field(), 2U);
    EXPECT_EQ(screen.description, "B.");
    press({ch('n')});  // ESC found nothing, so there is still nothing to find again
    EXPECT_EQ(screen.description, find_nothing_yet_text);
}

// In a text field '/' and 'n' are typed; Ctrl-F finds there too.
TEST_F(FormFind, TextFieldsTypeSlashAndNCtrlFFindsEverywhere) {
    press({find_keys::tab, find_keys::tab});
    ASSERT_EQ(engine->current_field(), word_field);
    type("n/n");
    EXPECT_EQ(engine->field_text(0, word_field), "n/n   ");
    press({find_keys::ctrl_f});
    type("acorn");
    press({find_keys::enter});
    EXPECT_EQ(engine->current_record(), 12U);
    EXPECT_EQ(engine->current_field(), word_field);
    type("n");
    EXPECT_EQ(engine->field_text(12, word_field), "n     ");
    // A number field still takes its digits.
    press({find_keys::tab});
    ASSERT_EQ(engine->current_field(), a_field);
    type("7");
    EXPECT_EQ(engine->field_text(13, a_field), "7  ");
}

}  // namespace
}  // namespace zor::screen
