/*
 * Checks text kept in fixed-size fields that end in a NUL: reading stops at the first NUL, and
 * writing cuts the text so that its NUL still fits.
 */
#include <gtest/gtest.h>

#include "base/fixed_text.h"

namespace zor {
namespace {

TEST(FixedText, ReadsUpToTheFirstNul) {
    text_field<6> field{'A', 'b', '\0', 'c', 'd', '\0'};
    EXPECT_EQ(text_of(field), "Ab");
}

TEST(FixedText, EmptyFieldReadsEmpty) {
    text_field<3> field{};
    EXPECT_EQ(text_of(field), "");
}

TEST(FixedText, SetTextCutsToRoomForTheNul) {
    text_field<4> field{};
    set_text(field, "Longer");
    EXPECT_EQ(text_of(field), "Lon");
    EXPECT_EQ(field[3], '\0');
}

// Only the text and one NUL are written. The empty text therefore changes byte 0 alone, and the b
// of the earlier call stays behind it.
TEST(FixedText, SetTextLeavesTheBytesAfterItsNul) {
    text_field<6> field{'Q', 'Q', 'Q', 'Q', 'Q', 'Q'};
    set_text(field, "Ab");
    EXPECT_EQ(field, (text_field<6>{'A', 'b', '\0', 'Q', 'Q', 'Q'}));
    set_text(field, "");
    EXPECT_EQ(field, (text_field<6>{'\0', 'b', '\0', 'Q', 'Q', 'Q'}));
}

TEST(FixedText, OneByteFieldHoldsOnlyItsNul) {
    text_field<1> field{'X'};
    set_text(field, "Abc");
    EXPECT_EQ(field[0], '\0');
    EXPECT_EQ(text_of(field), "");
}

TEST(FixedText, WorksAtCompileTime) {
    // Five letters meet five bytes, so the last letter gives way to the NUL.
    static_assert([] {
        text_field<5> field{};
        set_text(field, "Zoril");
        return text_of(field) == "Zori";
    }());
}

}  // namespace
}  // namespace zor
