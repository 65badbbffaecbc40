// The meanings of coded column values: the description line's text for a
// value, and that every meaning is one its column's help line states.

#include "rules/value_meanings.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "rules/table_columns.h"

namespace zor {
namespace {

TEST(ValueMeanings, DescribesStatedValuesOnly) {
    struct one_case {
        // A reference, so each row points at the column's own table of meanings and a change there
        // is tested without touching this list.
        const value_meanings& meanings;
        std::int16_t value;
        int max;
        std::string shown;
    };
    // An empty text means the value has no meaning to show. That covers a value inside the field's
    // range that nobody named (unit type 3 of at most 9), a negative one, and one above the
    // maximum: resource costs are shown times ten, so 255 gives 2550, but 256 is over 255 and
    // gives nothing.
    const one_case cases[] = {
        {unit_type_meanings, 0, 9, "Type of Unit: 0 = LAND"},
        {unit_type_meanings, 1, 9, "Type of Unit: 1 = AIR"},
        {unit_type_meanings, 2, 9, "Type of Unit: 2 = SEA"},
        {unit_type_meanings, 3, 9, ""},
        {must_end_meanings, 2, 9, "Must end at city/carrier: 2 = Every Other Turn"},
        {must_end_meanings, 7, 9, ""},
        {resource_cost_meanings, 12, 99, "Resource Cost: 12 = 120"},
        {resource_cost_meanings, 0, 99, "Resource Cost: 0 = 0"},
        {resource_cost_meanings, 255, 255, "Resource Cost: 255 = 2550"},
        {resource_cost_meanings, 256, 255, ""},  // refused by the field: no meaning
        {visibility_meanings, 0, 99, "Visibility: 0 = Adjacent"},
        {visibility_meanings, 1, 99, ""},
        {visibility_meanings, 3, 99, "Visibility: 3 = 2 on Sea"},
        {special_meanings, 5, 9, "Special attribute: 5 = Transport"},
        {special_meanings, 4, 9, ""},
        {defense_modifier_meanings, 4, 99, "Defense modifier: 4 = 100%"},
        {defense_modifier_meanings, 5, 99, ""},
        {unit_type_meanings, -1, 9, ""},
    };
    for (const one_case& c : cases)
        EXPECT_EQ(describe_value(c.meanings, c.value, c.max), c.shown)
            << c.meanings.subject << " " << c.value;
}

// Each named value appears in its column's help as "N = text" or "N is
// text"; a scale's examples there ("12 = 120") are what the scale gives.
template <typename Rec, std::size_t N>
int check_against_help(const std::array<number_column<Rec>, N>& columns) {
    int coded = 0;
    for (const number_column<Rec>& column : columns) {
        // Columns without coded values carry a null pointer and are not counted.
        if (column.meanings == nullptr) continue;
        ++coded;
        const std::string help(column.help);
        for (const value_meaning& named : column.meanings->named) {
            const std::string value = std::to_string(named.value);
            const std::string text(named.text);
            EXPECT_TRUE(help.find(value + " = " + text) != std::string::npos ||
                        help.find(value + " is " + text) != std::string::npos)
                << column.key << ": " << value << " " << text;
        }
        if (column.meanings->scale == 0) continue;
        // Digits are needed on both sides, so "12 = 120" is taken as an example of the scale while
        // a named value such as "0 = LAND" is passed over.
        const std::regex example(R"((\d+) = (\d+))");
        int examples = 0;
        for (auto it = std::sregex_iterator(help.begin(), help.end(), example);
             it != std::sregex_iterator(); ++it, ++examples) {
            const auto value = static_cast<std::int16_t>(std::stoi((*it)[1]));
            EXPECT_EQ(describe_value(*column.meanings, value, column.max()),
                      std::string(column.meanings->subject) + ": " + (*it)[1].str() + " = " +
                          (*it)[2].str());
        }
        // Without this, a help text that lost its examples would pass, since the loop above would
        // have nothing to compare.
        EXPECT_GT(examples, 0) << column.key;
    }
    return coded;
}

// The counts pin how many columns have meanings. A column that lost its pointer would be skipped
// by the check without any failure, and only the changed count would show it.
TEST(ValueMeanings, AgreeWithTheColumnsHelp) {
    EXPECT_EQ(check_against_help(unit_number_columns), 5);
    EXPECT_EQ(check_against_help(impr_number_columns), 1);
    EXPECT_EQ(check_against_help(terrain_number_columns), 1);
}

}  // namespace
}  // namespace zor
