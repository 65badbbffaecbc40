// Code points as UTF-8 bytes.

#include <gtest/gtest.h>

#include <string>

#include "base/utf8_encode.h"

namespace zor {
namespace {

// The cases stand on both sides of each change of length: 0x7F and 0x80, 0x7FF and 0x800, 0xFFFF
// and 0x10000. The surrogates' two ends and 0x110000, one past the last code point, become U+FFFD,
// the bytes ef bf bd.
TEST(utf8_encode, writes_each_length_and_replaces_what_utf8_cannot_hold) {
    struct encode_case {
        char32_t code;
        std::string bytes;
    };
    const encode_case cases[] = {
        {U'A', "A"},
        {0x7F, "\x7f"},
        {0x80, "\xc2\x80"},
        {U'\u00e9', "\xc3\xa9"},
        {0x7FF, "\xdf\xbf"},
        {0x800, "\xe0\xa0\x80"},
        {U'\u2500', "\xe2\x94\x80"},
        {0xFFFF, "\xef\xbf\xbf"},
        {0x10000, "\xf0\x90\x80\x80"},
        {0x10FFFF, "\xf4\x8f\xbf\xbf"},
        {0xD800, "\xef\xbf\xbd"},
        {0xDFFF, "\xef\xbf\xbd"},
        {0x110000, "\xef\xbf\xbd"},
    };
    for (const encode_case& c : cases) {
        // The x already there must survive, since the bytes are added to the text's end.
        std::string text = "x";
        append_utf8(text, c.code);
        EXPECT_EQ(text, "x" + c.bytes) << "U+" << std::hex << static_cast<unsigned>(c.code);
    }
}

}  // namespace
}  // namespace zor
