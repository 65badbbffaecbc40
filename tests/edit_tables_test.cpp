/*
 * Pins how fixed-size text fields are cut, ended and read back.
 */
#include "rules/edit_tables.h"

#include <gtest/gtest.h>

namespace zor {
namespace {

// "Abc" puts its NUL at index 3, so index 4 keeps '#'; six bytes hold five letters and the NUL.
TEST(TextField, SetTextCutsToFieldAndKeepsBytesAfterNul) {
    text_field<6> field{};
    field.fill('#');
    set_text(field, "Abc");
    EXPECT_EQ(text_of(field), "Abc");
    EXPECT_EQ(field[4], '#');
    set_text(field, "Abcdefgh");
    EXPECT_EQ(text_of(field), "Abcde");
}

// With no NUL, the field's size ends the text.
TEST(TextField, FieldWithoutNulReadsWhole) {
    text_field<4> field{'W', 'x', 'y', 'z'};
    EXPECT_EQ(text_of(field), "Wxyz");
}

}  // namespace
}  // namespace zor
