#include "editors/field_checks.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "editors/editor_form.h"
#include "rules/decode.h"
#include "rules/text_utils.h"
#include "test_text.h"

namespace zor {
namespace {

// A small model with hand-made advance names: every name is unique except
// "Twice", which sits at 5 and 40, and "Padded  ", which keeps two blanks of
// its own.
rules_model make_model() {
    rules_model model;
    for (std::size_t i = 0; i < tech_count; ++i) {
        set_text(model.tech_names[i], "Tech" + std::to_string(i));
    }
    set_text(model.tech_names[0], "Alphabet");
    set_text(model.tech_names[3], "Bronze Age");
    set_text(model.tech_names[5], "Twice");
    set_text(model.tech_names[40], "Twice");
    set_text(model.tech_names[12], "Padded  ");
    set_text(model.tech_names[66], "Zeal");
    for (auto& unit : model.unit_table) {
        unit.tech = 7;
        set_text(unit.tech_name, "Tech7");
    }
    for (auto& impr : model.impr_table) {
        impr.tech = 7;
        set_text(impr.tech_name, "Tech7");
    }
    return model;
}

// The text as the 20-column tech field holds it.
std::string tech_field(std::string_view text) { return testing::padded(text, 20); }

struct tech_case {
    const char* typed;
    bool accepted;
    int tech;           // stored on acceptance
    const char* shown;  // shown and stored as tech_name on acceptance
};

// Cases where the unit and improvement checks agree.
const tech_case common_tech_cases[] = {
    {"alphabet", true, 0, "Alphabet"},
    {"bRoNzE aGe", true, 3, "Bronze Age"},
    {"Zeal", true, 66, "Zeal"},
    {"zeal     ", true, 66, "Zeal"},
    {"none", true, 255, "None"},
    {"NoNe", true, 255, "None"},
    {"NONE   ", true, 255, "None"},
    {"twice", true, 40, "Twice"},  // the later of two equal names wins
    {"", false, 0, ""},
    {"    ", false, 0, ""},
    {" alphabet", false, 0, ""},  // leading blanks stay and do not match
    {"alpha", false, 0, ""},
    {"alphabets", false, 0, ""},
    {"none x", false, 0, ""},
    {"alphabet\t", false, 0, ""},  // only spaces are trailing blanks
};

// The check on a tech column, then (when it accepts) the store the form
// makes through the column's binding: the only step that writes the record.
template <typename Rec>
value_check check_and_store(rules_model& model, std::span<Rec> table, const tech_column& column,
                            std::size_t record, const std::string& text) {
    const value_check result = check_tech(model, column, text, true);
    if (result.accepted && result.shown) bind_tech(model, table, column).set(record, *result.shown);
    return result;
}

template <typename Rec>
void run_tech_case(const tech_case& c, rules_model& model, std::span<Rec> table,
                   const tech_column& column, std::size_t record) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
    const Rec& rec = table[record];
    const value_check result = check_and_store(model, table, column, record, tech_field(c.typed));
    EXPECT_EQ(result.accepted, c.accepted);
    if (c.accepted) {
        ASSERT_TRUE(result.shown.has_value());
        EXPECT_EQ(*result.shown, c.shown);
        EXPECT_EQ(rec.tech, c.tech);
        EXPECT_EQ(text_of(rec.tech_name), c.shown);
    } else {
        EXPECT_FALSE(result.shown.has_value());
        EXPECT_EQ(rec.tech, 7) << "a refused entry must not touch the record";
        EXPECT_EQ(text_of(rec.tech_name), "Tech7");
    }
}

TEST(TechCheck, UnitColumnCases) {
    for (const tech_case& c : common_tech_cases) {
        rules_model model = make_model();
        run_tech_case(c, model, std::span<unit_rec>(model.unit_table), unit_tech_column, 9);
        EXPECT_EQ(model.unit_table[8].tech, 7) << "only the given record changes";
    }
}

TEST(TechCheck, ImprovementColumnCases) {
    for (const tech_case& c : common_tech_cases) {
        rules_model model = make_model();
        run_tech_case(c, model, std::span<impr_rec>(model.impr_table), impr_tech_column, 44);
        EXPECT_EQ(model.impr_table[43].tech, 7);
    }
}

TEST(TechCheck, UnpaddedTextIsCheckedTheSame) {
    rules_model model = make_model();
    EXPECT_TRUE(check_and_store(model, std::span<unit_rec>(model.unit_table), unit_tech_column, 0,
                                "ALPHABET")
                    .accepted);
    EXPECT_EQ(model.unit_table[0].tech, 0);
}

// A name with trailing blanks of its own: the unit check compares it with
// its blanks (so a typed entry, which loses its own, never matches), the
// improvement check without them.
TEST(TechCheck, NameWithOwnTrailingBlanksMatchesOnlyInImprovementColumn) {
    rules_model model = make_model();
    for (const char* typed : {"padded", "PADDED  ", "Padded"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(check_and_store(model, std::span<unit_rec>(model.unit_table), unit_tech_column,
                                     2, tech_field(typed))
                         .accepted);
        EXPECT_EQ(model.unit_table[2].tech, 7);

        const value_check impr = check_and_store(model, std::span<impr_rec>(model.impr_table),
                                                 impr_tech_column, 2, tech_field(typed));
        EXPECT_TRUE(impr.accepted);
        EXPECT_EQ(impr.shown, "Padded  ") << "shown as stored, blanks included";
        EXPECT_EQ(model.impr_table[2].tech, 12);
        EXPECT_EQ(text_of(model.impr_table[2].tech_name), "Padded  ");
    }
}

// Whether the user changed the field decides whether its text is looked up
// at all: the form also checks fields nobody touched (on F10, before a row
// scrolls away), and those must keep the tech they were read with even where
// their text would look up to another one, or to none.
enum class advance_names { hand_made, all_a, empty };

rules_model model_with(advance_names names) {
    rules_model model = make_model();
    for (auto& name : model.tech_names) {
        if (names == advance_names::all_a) set_text(name, std::string(20, 'A'));
        if (names == advance_names::empty) set_text(name, "");
    }
    return model;
}

struct recheck_case {
    const char* what;
    advance_names names;
    std::int16_t stored;  // the record's tech; its tech_name as a decode sets it
    const char* typed;    // nullptr: the field is untouched and shows tech_name
    bool accepted;
    std::int16_t tech;      // the record's tech afterwards
    const char* tech_name;  // and its tech_name (also what a changed field shows)
};

const recheck_case recheck_cases[] = {
    {"None over 100", advance_names::hand_made, 100, nullptr, true, 100, "None"},
    {"None over 67", advance_names::hand_made, 67, nullptr, true, 67, "None"},
    {"None over 254", advance_names::hand_made, 254, nullptr, true, 254, "None"},
    {"earlier of two equal names", advance_names::hand_made, 5, nullptr, true, 5, "Twice"},
    {"name with its own blanks", advance_names::hand_made, 12, nullptr, true, 12, "Padded  "},
    {"every name the same", advance_names::all_a, 3, nullptr, true, 3, "AAAAAAAAAAAAAAAAAAAA"},
    {"empty name", advance_names::empty, 3, nullptr, true, 3, ""},
    // The same fields changed by the user follow the lookup.
    {"None typed over 100", advance_names::hand_made, 100, "None", true, 255, "None"},
    {"None typed over 67", advance_names::hand_made, 67, "none", true, 255, "None"},
    {"earlier name typed", advance_names::hand_made, 5, "Twice", true, 40, "Twice"},
    {"same name typed", advance_names::all_a, 3, "aaaaaaaaaaaaaaaaaaaa", true, 66,
     "AAAAAAAAAAAAAAAAAAAA"},
    {"empty name typed", advance_names::empty, 3, "", false, 3, ""},
};

TEST(TechCheck, UntouchedFieldPassesAsItIsAndChangedFieldIsLookedUp) {
    for (const recheck_case& c : recheck_cases) {
        SCOPED_TRACE(c.what);
        rules_model model = model_with(c.names);
        unit_rec& unit = model.unit_table[9];
        impr_rec& impr = model.impr_table[44];
        unit.tech = impr.tech = c.stored;
        set_tech_name(model, c.stored, unit.tech_name);
        set_tech_name(model, c.stored, impr.tech_name);
        const bool changed = c.typed != nullptr;
        const std::string text =
            tech_field(changed ? c.typed : std::string(text_of(unit.tech_name)));

        const value_check results[] = {check_tech(model, unit_tech_column, text, changed),
                                       check_tech(model, impr_tech_column, text, changed)};
        // The form stores a field only when the user changed it.
        if (changed && results[0].accepted) {
            bind_tech(model, std::span<unit_rec>(model.unit_table), unit_tech_column)
                .set(9, results[0].shown.value());
            bind_tech(model, std::span<impr_rec>(model.impr_table), impr_tech_column)
                .set(44, results[1].shown.value());
        }
        for (const value_check& result : results) {
            EXPECT_EQ(result.accepted, c.accepted);
            // An untouched field is left as it is; a changed one shows the name.
            if (changed && c.accepted) {
                EXPECT_EQ(result.shown, c.tech_name);
            } else {
                EXPECT_FALSE(result.shown.has_value());
            }
        }
        EXPECT_EQ(unit.tech, c.tech);
        EXPECT_EQ(text_of(unit.tech_name), c.tech_name);
        EXPECT_EQ(impr.tech, c.tech);
        EXPECT_EQ(text_of(impr.tech_name), c.tech_name);
    }
}

// Before any decode every advance name is empty: an empty entry must still
// be refused rather than matching advance 66.
TEST(TechCheck, EmptyEntryRefusedWhenNamesAreEmpty) {
    rules_model model;
    model.unit_table[0].tech = 7;
    EXPECT_FALSE(check_tech(model, unit_tech_column, tech_field(""), true).accepted);
    EXPECT_FALSE(check_tech(model, impr_tech_column, tech_field(""), true).accepted);
    // Nor does the binding take it, should it ever be given one.
    bind_tech(model, std::span<unit_rec>(model.unit_table), unit_tech_column)
        .set(0, tech_field(""));
    EXPECT_EQ(model.unit_table[0].tech, 7);
}

TEST(TechCheck, RefusalSaysNoAdvanceHasThatName) {
    rules_model model = make_model();
    for (std::string_view typed : {"no such advance", ""}) {
        const value_check result = check_tech(model, unit_tech_column, tech_field(typed), true);
        EXPECT_FALSE(result.accepted);
        EXPECT_EQ(result.allowed, "no advance of that name; F2 lists them");
    }
    EXPECT_EQ(check_tech(model, unit_tech_column, "Alphabet", true).allowed, "");
}

TEST(TechBinding, RecordOutsideTableIsRefused) {
    rules_model model = make_model();
    EXPECT_THROW(bind_tech(model, std::span<unit_rec>(model.unit_table), unit_tech_column)
                     .set(unit_count, "Alphabet"),
                 std::out_of_range);
    EXPECT_THROW(
        bind_tech(model, std::span<impr_rec>(model.impr_table), impr_tech_column).get(impr_count),
        std::out_of_range);
}

struct trait_case {
    int trait;  // 1..3
    const char* typed;
    bool changed;
    bool accepted;
    const char* shown;  // nullptr: the field is left as it is
};

const trait_case trait_cases[] = {
    {1, "a", true, true, "Aggressive   "},
    {1, "apple", true, true, "Aggressive   "},
    {1, "F            ", true, true, "Friendly     "},
    {1, "n", true, true, "None         "},
    {1, "e", true, false, nullptr},
    {2, "e", true, true, "Expansionist "},
    {2, "Perfect", true, true, "Perfectionist"},
    {2, "N", true, true, "None         "},
    {2, "f", true, false, nullptr},
    {3, "c", true, true, "Civilized    "},
    {3, "m", true, true, "Militaristic "},
    {3, "nobody", true, true, "None         "},
    {3, "a", true, false, nullptr},
    {1, "", true, false, nullptr},
    {2, "             ", true, false, nullptr},
    {3, " c", true, false, nullptr},  // a leading blank is the first character
    // An untouched field passes whatever it holds.
    {1, "Error", false, true, nullptr},
    {2, "", false, true, nullptr},
    {3, "xyz", false, true, nullptr},
};

TEST(TraitCheck, Cases) {
    using check_fn = value_check (*)(std::string_view, bool);
    const check_fn checks[] = {check_trait1, check_trait2, check_trait3};
    for (const trait_case& c : trait_cases) {
        SCOPED_TRACE(std::string("trait") + std::to_string(c.trait) + " \"" + c.typed + "\"");
        const value_check result = checks[c.trait - 1](c.typed, c.changed);
        EXPECT_EQ(result.accepted, c.accepted);
        // A refusal names the trait's three words; an acceptance says nothing.
        const char* const words[] = {"Aggressive, None or Friendly",
                                     "Expansionist, None or Perfectionist",
                                     "Civilized, None or Militaristic"};
        EXPECT_EQ(result.allowed, c.accepted ? "" : words[c.trait - 1]);
        if (c.shown) {
            EXPECT_EQ(result.shown, c.shown);
            EXPECT_EQ(result.shown->size(), 13u);
        } else {
            EXPECT_FALSE(result.shown.has_value());
        }
    }
}

TEST(TrimTrailingSpaces, Cases) {
    const std::pair<const char*, const char*> cases[] = {
        {"None         ", "None"}, {"None", "None"},   {"    ", ""}, {"", ""},
        {" a b ", " a b"},         {"tab\t", "tab\t"},
    };
    for (const auto& [in, out] : cases) {
        std::string text = in;
        trim_trailing_spaces(text);
        EXPECT_EQ(text, out) << "from \"" << in << "\"";
    }
}

}  // namespace
}  // namespace zor
