/*
 * Holds the case helpers to the 26 ASCII letters, whether they are given a char, a byte, a code
 * point or a whole text. Every other value must come back unchanged and count as neither upper nor
 * lower case, and the comparison must follow the same rule.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "base/ascii_case.h"

namespace zor {
namespace {

// The characters that are no letters sit right beside the ranges: ` and { around a to z, @ and [
// around A to Z. A bound wrong by one would change them.
TEST(AsciiCase, OnlyAsciiLettersChangeCase) {
    EXPECT_EQ(to_upper_ascii('a'), 'A');
    EXPECT_EQ(to_upper_ascii('z'), 'Z');
    EXPECT_EQ(to_upper_ascii('A'), 'A');
    EXPECT_EQ(to_upper_ascii('{'), '{');
    EXPECT_EQ(to_upper_ascii('`'), '`');
    EXPECT_EQ(to_lower_ascii('A'), 'a');
    EXPECT_EQ(to_lower_ascii('Z'), 'z');
    EXPECT_EQ(to_lower_ascii('['), '[');
    EXPECT_EQ(to_lower_ascii('@'), '@');
}

TEST(AsciiCase, BytesAboveAsciiStayAsTheyAre) {
    // 0x81 is u-umlaut in code page 437; as a signed char it is negative.
    const char umlaut = static_cast<char>(0x81);
    EXPECT_EQ(to_upper_ascii(umlaut), umlaut);
    EXPECT_EQ(to_lower_ascii(umlaut), umlaut);
    EXPECT_EQ(to_upper_ascii(std::uint8_t{0xE1}), std::uint8_t{0xE1});
    // 0xC1 and 0xE1 are A (0x41) and a (0x61) with the high bit set, so a test that dropped that
    // bit would take them for letters.
    EXPECT_FALSE(is_upper_ascii(std::uint8_t{0xC1}));
    EXPECT_FALSE(is_lower_ascii(std::uint8_t{0xE1}));
}

TEST(AsciiCase, CodePointsOnlyChangeInAscii) {
    EXPECT_EQ(to_upper_ascii(U'q'), U'Q');
    EXPECT_EQ(to_upper_ascii(U'\u00e9'), U'\u00e9');
    EXPECT_EQ(to_upper_ascii(U'\uff41'), U'\uff41');  // fullwidth a
    // This is 0x10061: cut to 16 bits it would be 0x61, a plain a, and wrongly change.
    EXPECT_EQ(to_upper_ascii(static_cast<char32_t>(U'a' + 0x10000)), U'a' + 0x10000);
}

TEST(AsciiCase, ClassifiesLetters) {
    EXPECT_TRUE(is_upper_ascii(std::uint8_t{'A'}));
    EXPECT_TRUE(is_upper_ascii(std::uint8_t{'Z'}));
    EXPECT_FALSE(is_upper_ascii(std::uint8_t{'a'}));
    EXPECT_FALSE(is_upper_ascii(std::uint8_t{'@'}));
    EXPECT_FALSE(is_upper_ascii(std::uint8_t{'['}));
    EXPECT_TRUE(is_lower_ascii('a'));
    EXPECT_TRUE(is_lower_ascii('z'));
    EXPECT_FALSE(is_lower_ascii('`'));
    EXPECT_FALSE(is_lower_ascii('{'));
}

TEST(AsciiCase, UpperCasesAWholeText) {
    EXPECT_EQ(to_upper_ascii("zoril0.sve"), "ZORIL0.SVE");
    EXPECT_EQ(to_upper_ascii(std::string("Rune Lore")), "RUNE LORE");
    EXPECT_EQ(to_upper_ascii(std::string_view("m\x81ller")), "M\x81LLER");
    EXPECT_EQ(to_upper_ascii(std::string_view()), "");
}

TEST(AsciiCase, ComparesIgnoringAsciiCaseOnly) {
    EXPECT_TRUE(equal_ignoring_case("ZOR.EXE", "zor.exe"));
    EXPECT_TRUE(equal_ignoring_case("", ""));
    EXPECT_FALSE(equal_ignoring_case("ZOR.EXE", "zor.ex"));
    // [ is 0x5B and { is 0x7B, apart by 0x20 just as A and a are, so ignoring that bit alone would
    // call them equal.
    EXPECT_FALSE(equal_ignoring_case("[", "{"));
    EXPECT_FALSE(equal_ignoring_case("\x81", "\x9a"));  // u-umlaut, U-umlaut
    static_assert(equal_ignoring_case("Zoril", "zORIL"));
}

}  // namespace
}  // namespace zor
