// The key decoder: bytes as terminals send them in, keys out.

#include "screen/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoded_keys.h"

namespace zor::screen {
namespace {

// One row of the table: the bytes fed in and the keys that must come out, in order. An empty key
// list is a real expectation, that the bytes are used up and yield nothing.
struct decode_case {
    // Becomes part of the test's name through case_name, so it must be unique within the table and
    // hold only letters, digits and underscores.
    const char* name;
    // Built from a plain literal, so it would end at the first zero byte; a case with a NUL in it
    // needs the length given.
    std::string bytes;
    std::vector<key_event> keys;
};

key_event of(key_code code) { return key_event::of(code); }
// Takes a whole code point, not a byte: C3 A9 is one key, (0x03 << 6) + 0x29 = 0xE9.
key_event character_key(char32_t c) { return key_event::character(c); }

// Without a name generator gtest would number the cases, and a failure would not say which
// terminal's sequence broke.
std::string case_name(const ::testing::TestParamInfo<decode_case>& test) { return test.param.name; }

class key_decoder_test : public ::testing::TestWithParam<decode_case> {};

TEST_P(key_decoder_test, makes_the_keys) {
    const decode_case& c = GetParam();
    // Compares the whole lists, so a stray extra key fails as surely as a missing or wrong one.
    EXPECT_EQ(decode_keys(c.bytes), c.keys);
}

// An X10 report is ESC [ M and three bytes: button + 32, column + 33, row + 33, counting from 0.
// So " !#" is button 0, column 33 - 33 = 0, row 35 - 33 = 2, and mouse() takes the row first. SGR
// sends decimals counted from 1: 12;5 becomes row 4, column 11. A release yields no key in either
// format. The literal of alt_capital_and_digit is split because a hex escape takes in every hex
// digit after it, and "\x1b5" would be one escape.
INSTANTIATE_TEST_SUITE_P(
    cases, key_decoder_test,
    ::testing::Values(
        decode_case{
            "letters_and_controls",
            "a1 \r\t\x7f\x08",
            {character_key('a'), character_key('1'), character_key(' '), of(key_code::enter),
             of(key_code::tab), of(key_code::backspace), of(key_code::backspace)}},
        decode_case{"control_keys_of_the_forms",
                    "\x15\x12\x05\x06\x01",
                    {of(key_code::ctrl_u), of(key_code::ctrl_r), of(key_code::ctrl_e),
                     of(key_code::ctrl_f), of(key_code::other)}},
        decode_case{"ctrl_c_as_a_byte", "\x03", {of(key_code::interrupt)}},
        decode_case{"utf8_character", "\xc3\xa9", {character_key(U'\u00e9')}},
        decode_case{"escape_alone", "\x1b", {of(key_code::escape)}},
        decode_case{"escape_twice", "\x1b\x1b", {of(key_code::escape), of(key_code::escape)}},
        decode_case{
            "escape_then_a_sequence", "\x1b\x1b[B", {of(key_code::escape), of(key_code::down)}},
        // Home and End as each family of terminals sends them.
        decode_case{"home_xterm", "\x1b[H", {of(key_code::home)}},
        decode_case{"home_application_mode", "\x1bOH", {of(key_code::home)}},
        decode_case{"home_vt220", "\x1b[1~", {of(key_code::home)}},
        decode_case{"home_rxvt", "\x1b[7~", {of(key_code::home)}},
        decode_case{"end_xterm", "\x1b[F", {of(key_code::end)}},
        decode_case{"end_application_mode", "\x1bOF", {of(key_code::end)}},
        decode_case{"end_vt220_putty_linux", "\x1b[4~", {of(key_code::end)}},
        decode_case{"end_rxvt", "\x1b[8~", {of(key_code::end)}},
        decode_case{"insert_known_but_unused", "\x1b[2~", {of(key_code::other)}},
        decode_case{"delete", "\x1b[3~", {of(key_code::del)}},
        decode_case{"pages", "\x1b[5~\x1b[6~", {of(key_code::page_up), of(key_code::page_down)}},
        decode_case{
            "arrows_both_modes",
            "\x1b[A\x1bOB\x1b[C\x1bOD",
            {of(key_code::up), of(key_code::down), of(key_code::right), of(key_code::left)}},
        decode_case{"f1_f2_xterm", "\x1bOP\x1bOQ", {of(key_code::f1), of(key_code::f2)}},
        decode_case{"f1_f2_vt220", "\x1b[11~\x1b[12~", {of(key_code::f1), of(key_code::f2)}},
        decode_case{"f1_f2_linux", "\x1b[[A\x1b[[B", {of(key_code::f1), of(key_code::f2)}},
        decode_case{"f3_xterm_vt220_linux",
                    "\x1bOR\x1b[13~\x1b[[C",
                    {of(key_code::f3), of(key_code::f3), of(key_code::f3)}},
        decode_case{"f4_known_but_unused",
                    "\x1b[14~\x1b[[D\x1bOS",
                    {of(key_code::other), of(key_code::other), of(key_code::other)}},
        decode_case{"f10", "\x1b[21~", {of(key_code::f10)}},
        decode_case{"back_tab", "\x1b[Z", {of(key_code::back_tab)}},
        decode_case{"ctrl_home_end",
                    "\x1b[1;5H\x1b[1;5F\x1b[7^\x1b[8^",
                    {of(key_code::ctrl_home), of(key_code::ctrl_end), of(key_code::ctrl_home),
                     of(key_code::ctrl_end)}},
        // Alt with a key, and sequences of keys of no use here, are
        // swallowed whole: never ESC and then letters.
        decode_case{"alt_y", "\x1by", {}},
        decode_case{"alt_y_then_n", "\x1byn", {character_key('n')}},
        decode_case{"alt_capital_and_digit",
                    "\x1bY\x1b"
                    "5",
                    {}},
        decode_case{"alt_utf8", "\x1b\xc3\xa9", {}}, decode_case{"alt_bracket_alone", "\x1b[", {}},
        decode_case{"unknown_csi", "\x1b[1;3A\x1b[24~\x1b[200~x", {character_key('x')}},
        decode_case{"unknown_ss3", "\x1bOx", {}}, decode_case{"rxvt_shifted", "\x1b[2$", {}},
        decode_case{"cut_short_then_dropped", "\x1b[1;", {}},
        // The mouse, in both report formats.
        decode_case{"x10_click_and_release",
                    "\x1b[M !#\x1b[M#!#",
                    {key_event::mouse(key_code::click, 2, 0)}},
        decode_case{"x10_wheel",
                    "\x1b[M`++\x1b[Ma++",
                    {key_event::mouse(key_code::wheel_up, 10, 10),
                     key_event::mouse(key_code::wheel_down, 10, 10)}},
        decode_case{"sgr_click_and_release",
                    "\x1b[<0;12;5M\x1b[<0;12;5m",
                    {key_event::mouse(key_code::click, 4, 11)}},
        decode_case{"sgr_wheel", "\x1b[<65;1;1M", {key_event::mouse(key_code::wheel_down, 0, 0)}},
        // PuTTY in rxvt mode: Home as xterm's, End its own.
        decode_case{
            "home_end_putty_rxvt_mode", "\x1b[H\x1bOw", {of(key_code::home), of(key_code::end)}},
        // SCO's F-keys (scoansi, cons25, PuTTY's SCO mode) but F1, whose
        // ESC [ M starts a mouse report while those may come.
        decode_case{"sco_f2_f3_f10",
                    "\x1b[N\x1b[O\x1b[V",
                    {of(key_code::f2), of(key_code::f3), of(key_code::f10)}},
        decode_case{"sco_f4_to_f12_known_but_unused",
                    "\x1b[P\x1b[Q\x1b[R\x1b[S\x1b[T\x1b[U\x1b[W\x1b[Xy",
                    {of(key_code::other), of(key_code::other), of(key_code::other),
                     of(key_code::other), of(key_code::other), of(key_code::other),
                     of(key_code::other), of(key_code::other), character_key('y')}}),
    case_name);

// ESC [ M, as the mouse report it starts while such reports may come, and as
// the three bytes of SCO's F1 otherwise: the key after it is never eaten.
struct old_mouse_case {
    const char* name;
    // Handed to take_old_mouse_reports; it alone decides how the same bytes " !#" after ESC [ M
    // are read: as one click, or as three typed characters.
    bool old_mouse_reports;
    std::string bytes;
    std::vector<key_event> keys;
};

// A fixture of its own, since a parameterized fixture has a single parameter type and these rows
// carry the extra flag.
class old_mouse_report_test : public ::testing::TestWithParam<old_mouse_case> {};

TEST_P(old_mouse_report_test, makes_the_keys) {
    const old_mouse_case& c = GetParam();
    key_decoder decoder;
    // Set before feeding, so that the choice is already in force when ESC [ M is decoded.
    decoder.take_old_mouse_reports(c.old_mouse_reports);
    decoder.feed(c.bytes);
    std::vector<key_event> keys;
    while (const std::optional<key_event> key = decoder.next_key()) keys.push_back(*key);
    EXPECT_EQ(keys, c.keys);
    // The loop above also stops at an unfinished sequence, for which next_key gives nullopt too.
    // This check tells the two apart: F1 must be complete at its third byte, with no time_out
    // needed.
    EXPECT_FALSE(decoder.waiting());
}

// The first two rows differ in the flag and show both readings of ESC [ M. The last one shows that
// the flag leaves SGR reports alone: they start with ESC [ < and cannot be mistaken for F1.
INSTANTIATE_TEST_SUITE_P(
    cases, old_mouse_report_test,
    ::testing::Values(old_mouse_case{"report_when_reports_come",
                                     true,
                                     "\x1b[M !#y",
                                     {key_event::mouse(key_code::click, 2, 0), character_key('y')}},
                      old_mouse_case{"f1_then_keys_when_none_come",
                                     false,
                                     "\x1b[M !#",
                                     {of(key_code::f1), character_key(' '), character_key('!'),
                                      character_key('#')}},
                      old_mouse_case{
                          "f1_alone_is_whole_at_once", false, "\x1b[M", {of(key_code::f1)}},
                      old_mouse_case{"sgr_reports_still_read",
                                     false,
                                     "\x1b[<0;12;5M\x1b[M",
                                     {key_event::mouse(key_code::click, 4, 11), of(key_code::f1)}}),
    [](const ::testing::TestParamInfo<old_mouse_case>& test) { return test.param.name; });

TEST(key_decoder, old_mouse_reports_are_expected_unless_the_description_makes_esc_bracket_m_f1) {
    struct description_case {
        bool mouse_on;
        std::string_view f1;
        std::string_view mouse;
        bool expected;
    };
    // The rule the rows pin down: the mouse must be on, and either F1 is not ESC [ M or the
    // mouse's own sequence is ESC [ M. In the third row F1 claims it and the mouse does not, so
    // the answer is false; in the fifth both do, so it is true.
    const description_case cases[] = {
        {true, "\x1bOP", "\x1b[<", true},    // xterm: reports may come in either form
        {true, "\x1b[11~", "\x1b[M", true},  // rxvt
        {true, "\x1b[M", "\x1b[<", false},   // PuTTY's SCO entry: its reports are SGR's
        {true, "\x1b[M", "", false},         // scoansi, cons25: F1, and no mouse of that form
        {true, "\x1b[M", "\x1b[M", true},    // both say so: the mouse is what was asked for
        {false, "\x1bOP", "\x1b[<", false},  // NO_MOUSE, or no mouse at all
        {false, "", "", false},
    };
    // Must stay a reference: the failure message gets the row's index by subtracting the array's
    // start from the address of c, which a copy would make meaningless.
    for (const description_case& c : cases) {
        EXPECT_EQ(expects_old_mouse_reports(c.mouse_on, c.f1, c.mouse), c.expected)
            << "case " << (&c - cases);
    }
}

TEST(key_decoder, escape_waits_for_the_delay_and_a_key_after_it_is_a_key) {
    key_decoder decoder;
    decoder.feed("\x1b");
    // ESC by itself may be the key or the start of a sequence, so nothing is given out yet.
    EXPECT_EQ(decoder.next_key(), std::nullopt);
    EXPECT_TRUE(decoder.waiting());
    // Tells the decoder that the delay has passed, so the test needs no real waiting.
    decoder.time_out();
    EXPECT_EQ(decoder.next_key(), of(key_code::escape));
    // Arriving after the time-out, this is a plain y. In the same read as the ESC it would be
    // Alt-y and be swallowed, as the alt_y case shows.
    decoder.feed("y");
    EXPECT_EQ(decoder.next_key(), character_key('y'));
    EXPECT_FALSE(decoder.waiting());
}

TEST(key_decoder, a_sequence_split_between_reads_is_one_key) {
    key_decoder decoder;
    decoder.feed("\x1b[");
    EXPECT_EQ(decoder.next_key(), std::nullopt);
    EXPECT_TRUE(decoder.waiting());
    decoder.feed("4");
    // A digit is a parameter, not an ending, so the sequence stays open until the ~ comes.
    EXPECT_EQ(decoder.next_key(), std::nullopt);
    decoder.feed("~");
    EXPECT_EQ(decoder.next_key(), of(key_code::end));
}

TEST(key_decoder, the_terminal_descriptions_sequences_are_added_and_win) {
    key_decoder decoder;
    // Built in, ESC [ 4 ~ is End, as the end_vt220_putty_linux case shows; the added meaning must
    // replace it.
    decoder.add_sequence("\x1b[4~", key_code::home);  // whatever a description says
    // The other half of the test: a sequence added with a final byte and number that no case above
    // uses.
    decoder.add_sequence("\x1b[99z", key_code::f10);
    decoder.feed("\x1b[4~\x1b[99z");
    EXPECT_EQ(decoder.next_key(), of(key_code::home));
    EXPECT_EQ(decoder.next_key(), of(key_code::f10));
}

TEST(key_decoder, clear_forgets_the_typeahead) {
    key_decoder decoder;
    // One complete key not yet read and one sequence cut short. clear must drop both: a y left
    // behind would fail the next_key check, and a kept ESC [ the one on waiting.
    decoder.feed("y\x1b[");
    decoder.clear();
    EXPECT_EQ(decoder.next_key(), std::nullopt);
    EXPECT_FALSE(decoder.waiting());
}

}  // namespace
}  // namespace zor::screen
