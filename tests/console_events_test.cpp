// The Windows console's input events, turned into bytes and read by the
// key decoder the terminal's bytes go through: the keys that come out.

#include "platform/console_events.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "decoded_keys.h"
#include "screen/terminal_input.h"

namespace zor::console_event_cases {
namespace {

using screen::key_code;
using screen::key_event;

using console_event = std::variant<console_key_event, console_mouse_event>;

// These are single bits of the event's control_keys, so a case may join them: left_ctrl |
// right_alt is how the console reports AltGr.
constexpr std::uint32_t left_ctrl = control_key::left_ctrl;
constexpr std::uint32_t right_ctrl = control_key::right_ctrl;
constexpr std::uint32_t left_alt = control_key::left_alt;
constexpr std::uint32_t right_alt = control_key::right_alt;
constexpr std::uint32_t shift = control_key::shift;

// The second field is the repeat count: 1 here, while the held_down_repeats case builds its event
// by hand to give 3 and expects three keys.
console_event press(std::uint16_t key, char16_t character = 0, std::uint32_t control_keys = 0) {
    return console_key_event{true, 1, key, character, control_keys};
}

// A release can still carry a character: letting go of Alt after typing a code on the keypad
// delivers the result this way, so the translator can't drop every release unread.
console_event release(std::uint16_t key, char16_t character = 0) {
    return console_key_event{false, 1, key, character, 0};
}

// A character typed with a key the translation knows nothing of (a pasted
// one comes so, or with VK_PACKET).
console_event typed(char16_t character) { return press(0, character); }

// The flags come before the control keys here, since more cases set them, but console_mouse_event
// takes them the other way round. Both are plain 32-bit numbers, so a swap would compile. Rows and
// columns count from 0.
console_event mouse(int row, int col, std::uint32_t buttons, std::uint32_t flags = 0,
                    std::uint32_t control_keys = 0) {
    return console_mouse_event{row, col, buttons, control_keys, flags};
}

// The wheel turned: notches above 0 away from the user.
std::uint32_t turned(std::int16_t delta) {
    // The signed delta goes into the upper 16 bits of the button state: 120 gives 0x00780000 and
    // -120, which is 0xFF88 in 16 bits, gives 0xFF880000. The lower half stays 0, so no button is
    // down in a wheel event.
    return static_cast<std::uint32_t>(static_cast<std::uint16_t>(delta)) << 16;
}

// Takes lower case only: 'e' is 4 past letter_a, while 'E' would land 28 before it. A capital is
// made by passing shift or the character 'A' to press, as the key is the same.
constexpr std::uint16_t letter(char c) {
    return static_cast<std::uint16_t>(virtual_key::letter_a + (c - 'a'));
}

// One translator serves the whole list, because some events mean something only after earlier
// ones: the second half of a character needs the first, and a mouse press is a click only if the
// button was up before. Each call starts with a fresh translator, so nothing carries over between
// cases.
std::string translate_all(const std::vector<console_event>& events) {
    console_input_translator translator;
    std::string bytes;
    // The generic lambda lets overload resolution pick the key or the mouse version of translate
    // for whatever the variant holds.
    for (const console_event& event : events)
        bytes +=
            std::visit([&translator](const auto& e) { return translator.translate(e); }, event);
    return bytes;
}

key_event of(key_code code) { return key_event::of(code); }
// Takes a char32_t so that a character outside the 16-bit range, such as U+1F600, is still one
// key.
key_event character_key(char32_t c) { return key_event::character(c); }

// One row of the table: the events go in together and in order, and the keys are the complete
// result, so an empty list means that nothing may come out.
struct console_case {
    // Becomes part of the test's name, so GoogleTest needs it to be unique and made of letters,
    // digits and underscores.
    const char* name;
    std::vector<console_event> events;
    std::vector<key_event> keys;
};

class console_keys_test : public ::testing::TestWithParam<console_case> {};

// Runs the translator and the decoder as a pair: the bytes in between aren't compared here, only
// the keys. Since whole lists are compared, a stray key left by a sequence read in part fails the
// case just as a missing one does.
TEST_P(console_keys_test, come_out_of_the_decoder_as_the_keys) {
    const console_case& c = GetParam();
    EXPECT_EQ(screen::decode_keys(translate_all(c.events)), c.keys);
}

using namespace virtual_key;

// Cases on swallowed keys end in typed('n') to show that the next key survives. In the two-halves
// case 0xD83D adds 0x3D * 0x400 and 0xDE00 adds 0x200 to 0x10000, giving U+1F600. A left press at
// row -1 makes no click but marks the button as held, so the press at (1, 3) is no new one, and
// only after the release does (1, 4) click.
INSTANTIATE_TEST_SUITE_P(
    cases, console_keys_test,
    ::testing::Values(
        console_case{
            "letters_digits_space",
            {press(letter('a'), 'a'), press(letter('a'), 'A', shift), press(digit_0 + 7, '7'),
             press(0x20, ' ')},
            {character_key('a'), character_key('A'), character_key('7'), character_key(' ')}},
        console_case{"releases_and_modifiers_alone_make_nothing",
                     {press(0x10, 0, shift), release(letter('a'), 'a'), press(0x11, 0, left_ctrl),
                      press(alt, 0, left_alt), release(alt)},
                     {}},
        console_case{"non_ascii_characters",
                     {typed(u'\u00e9'), typed(u'\u20ac')},
                     {character_key(U'\u00e9'), character_key(U'\u20ac')}},
        console_case{"a_character_in_two_halves",
                     {typed(0xD83D), typed(0xDE00), typed('x')},
                     {character_key(U'\U0001F600'), character_key('x')}},
        console_case{
            "a_second_half_alone_is_dropped", {typed(0xDE00), typed('x')}, {character_key('x')}},
        console_case{"alt_and_the_keypad_digits",
                     {press(alt, 0, left_alt), release(alt, u'\u00e9')},
                     {character_key(U'\u00e9')}},
        console_case{"alt_gr_types_its_character",
                     {press(letter('q'), '@', left_ctrl | right_alt)},
                     {character_key('@')}},
        console_case{"held_down_repeats",
                     {console_key_event{true, 3, down, 0, 0}},
                     {of(key_code::down), of(key_code::down), of(key_code::down)}},
        // Escape by its key: wine gives it no character.
        console_case{"escape_with_and_without_its_character",
                     {press(escape, 0), press(escape, 0x1B)},
                     {of(key_code::escape), of(key_code::escape)}},
        console_case{
            "enter_tab_backspace",
            {press(enter, '\r'), press(tab, '\t'), press(back, 8), press(back, 0x7F, left_ctrl)},
            {of(key_code::enter), of(key_code::tab), of(key_code::backspace),
             of(key_code::backspace)}},
        console_case{"shift_tab", {press(tab, '\t', shift)}, {of(key_code::back_tab)}},
        console_case{
            "arrows",
            {press(up), press(down), press(left), press(right)},
            {of(key_code::up), of(key_code::down), of(key_code::left), of(key_code::right)}},
        console_case{
            "home_end_pages_insert_delete",
            {press(home), press(end), press(page_up), press(page_down), press(insert), press(del)},
            {of(key_code::home), of(key_code::end), of(key_code::page_up), of(key_code::page_down),
             of(key_code::other), of(key_code::del)}},
        console_case{"ctrl_home_end_with_either_ctrl",
                     {press(home, 0, left_ctrl), press(end, 0, left_ctrl),
                      press(home, 0, right_ctrl), press(end, 0, right_ctrl)},
                     {of(key_code::ctrl_home), of(key_code::ctrl_end), of(key_code::ctrl_home),
                      of(key_code::ctrl_end)}},
        // F12 is a key the decoder knows nothing of: swallowed.
        console_case{"function_keys",
                     {press(f1), press(f1 + 1), press(f1 + 2), press(f1 + 3), press(f1 + 4),
                      press(f1 + 9), press(f1 + 11)},
                     {of(key_code::f1), of(key_code::f2), of(key_code::f3), of(key_code::other),
                      of(key_code::other), of(key_code::f10)}},
        console_case{"keypad_5_without_num_lock", {press(clear)}, {of(key_code::other)}},
        // The keys of the forms, with the control character or (wine)
        // without.
        console_case{"ctrl_letters",
                     {press(letter('e'), 5, left_ctrl), press(letter('f'), 0, left_ctrl),
                      press(letter('r'), 0x12, right_ctrl), press(letter('u'), 0, left_ctrl)},
                     {of(key_code::ctrl_e), of(key_code::ctrl_f), of(key_code::ctrl_r),
                      of(key_code::ctrl_u)}},
        console_case{"ctrl_c_is_a_key",
                     {press(letter('c'), 3, left_ctrl), press(letter('c'), 0, left_ctrl)},
                     {of(key_code::interrupt), of(key_code::interrupt)}},
        // Keys with modifiers the program has no use for are swallowed
        // whole: never an ESC and then letters.
        console_case{"alt_letters_with_and_without_their_character",
                     {press(letter('y'), 'y', left_alt), press(letter('y'), 0, left_alt),
                      press(digit_0 + 5, 0, right_alt), typed('n')},
                     {character_key('n')}},
        console_case{"modified_cursor_and_function_keys",
                     {press(up, 0, shift), press(home, 0, left_alt), press(f1, 0, shift),
                      press(del, 0, left_ctrl), press(f1 + 9, 0, left_alt), typed('n')},
                     {character_key('n')}},
        // The mouse: a press of the left button clicks, the wheel turns.
        console_case{"click_and_release",
                     {mouse(4, 11, mouse_state::left_button), mouse(4, 11, 0)},
                     {key_event::mouse(key_code::click, 4, 11)}},
        console_case{
            "double_click_is_two_clicks",
            {mouse(0, 0, mouse_state::left_button), mouse(0, 0, 0),
             mouse(0, 0, mouse_state::left_button, mouse_state::double_click), mouse(0, 0, 0)},
            {key_event::mouse(key_code::click, 0, 0), key_event::mouse(key_code::click, 0, 0)}},
        console_case{"moving_with_the_button_down_clicks_once",
                     {mouse(2, 2, mouse_state::left_button),
                      mouse(2, 3, mouse_state::left_button, mouse_state::moved),
                      mouse(2, 4, 0, mouse_state::moved), mouse(2, 5, 0, mouse_state::moved)},
                     {key_event::mouse(key_code::click, 2, 2)}},
        console_case{"a_click_with_ctrl_held",
                     {mouse(1, 1, mouse_state::left_button, 0, left_ctrl)},
                     {key_event::mouse(key_code::click, 1, 1)}},
        console_case{"a_press_off_the_window_counts_as_held",
                     {mouse(-1, 3, mouse_state::left_button), mouse(1, 3, mouse_state::left_button),
                      mouse(1, 3, 0), mouse(1, 4, mouse_state::left_button)},
                     {key_event::mouse(key_code::click, 1, 4)}},
        console_case{
            "other_buttons_make_nothing",
            {mouse(1, 1, mouse_state::right_button),
             mouse(1, 1, mouse_state::right_button | mouse_state::middle_button), mouse(1, 1, 0)},
            {}},
        console_case{"wheel",
                     {mouse(7, 30, turned(120), mouse_state::wheeled),
                      mouse(7, 30, turned(-120), mouse_state::wheeled),
                      mouse(7, 30, turned(120), mouse_state::wheeled_sideways)},
                     {key_event::mouse(key_code::wheel_up, 7, 30),
                      key_event::mouse(key_code::wheel_down, 7, 30)}}),
    [](const ::testing::TestParamInfo<console_case>& test) { return test.param.name; });

// Where the decoder makes nothing of them, the bytes themselves: what xterm
// sends for the same keys.
TEST(console_events, keys_the_decoder_swallows_are_xterms_bytes) {
    struct bytes_case {
        console_event event;
        // Compared byte for byte; empty where the event must send nothing.
        std::string bytes;
    };
    // For keys the modifier number is 1 plus 1 for shift, 2 for alt and 4 for ctrl: all three make
    // the 8 in ESC [ 1 ; 8 D. For the mouse, shift adds 4 and alt 8 to the button, so the middle
    // one, 1, becomes 13. The reports count from 1 and put the column first: row 2, column 9 is
    // 10;3. The "5" stands in a literal of its own because \x1b5 would be read as one longer hex
    // escape.
    const bytes_case cases[] = {
        {press(letter('y'), 'y', left_alt), "\x1by"},
        {press(letter('y'), 0, left_alt | shift), "\x1bY"},
        {press(letter('y'), 0, left_alt | control_key::caps_lock), "\x1bY"},
        {press(digit_0 + 5, 0, left_alt),
         "\x1b"
         "5"},
        {press(back, 8, left_alt), "\x1b\x7f"},
        {press(enter, '\r', left_alt), "\x1b\r"},
        {press(up, 0, shift), "\x1b[1;2A"},
        {press(left, 0, left_alt | left_ctrl | shift), "\x1b[1;8D"},
        {press(f1 + 3), "\x1bOS"},
        {press(f1, 0, shift), "\x1b[1;2P"},
        {press(f1 + 4), "\x1b[15~"},
        {press(f1 + 11, 0, left_ctrl), "\x1b[24;5~"},
        {press(f1 + 12), ""},  // F13: no key of xterm's
        {press(insert, 0, shift), "\x1b[2;2~"},
        {mouse(2, 9, mouse_state::right_button), "\x1b[<2;10;3M"},
        {mouse(2, 9, mouse_state::middle_button, 0, shift | left_alt), "\x1b[<13;10;3M"},
        {mouse(0, 0, turned(-120), mouse_state::wheeled_sideways), "\x1b[<67;1;1M"},
        {mouse(-1, 3, mouse_state::left_button), ""},  // off the window
    };
    // Each case gets its own translator, so the right button held down in one can't affect the
    // next. The loop variable must stay a reference: the case number is its distance from the
    // start of the array.
    for (const bytes_case& c : cases)
        EXPECT_EQ(translate_all({c.event}), c.bytes) << "case " << (&c - cases);
}

// The decoder as the console's terminal sets it up: the mouse comes only in
// SGR's reports, so ESC [ M is a key of its own and never eats the next.
TEST(console_events, the_consoles_decoder_reads_esc_bracket_m_as_a_key) {
    screen::take_common_keys();
    // This is a reference, so whatever is fed here stays in that decoder after the test; hence the
    // clear at the end.
    screen::key_decoder& decoder = screen::terminal_decoder();
    // The click becomes ESC [ < 0 ; 3 ; 2 M. In the older mouse protocol three bytes follow ESC [
    // M, so a decoder expecting that would eat the start of this report and leave the rest as
    // loose characters.
    decoder.feed("\x1b[M" + translate_all({mouse(1, 2, mouse_state::left_button)}) + "y");
    EXPECT_EQ(decoder.next_key(), of(key_code::f1));
    EXPECT_EQ(decoder.next_key(), key_event::mouse(key_code::click, 1, 2));
    EXPECT_EQ(decoder.next_key(), character_key('y'));
    // Nothing may be left half read, such as an escape sequence still hoping for more bytes.
    EXPECT_FALSE(decoder.waiting());
    decoder.clear();
}

// Calls the translator directly, as translate_all gives no chance to clear between two events.
TEST(console_events, clearing_forgets_a_first_half) {
    console_input_translator translator;
    // A first half alone yields no bytes; it is kept until the next event shows whether its
    // partner follows.
    EXPECT_EQ(translator.translate(std::get<console_key_event>(typed(0xD83D))), "");
    translator.clear_pending();
    // Had the half been kept, this would complete U+1F600 and return its four UTF-8 bytes. Without
    // it the second half is dropped.
    EXPECT_EQ(translator.translate(std::get<console_key_event>(typed(0xDE00))), "");
    // The dropped half must leave nothing behind that spoils the next character.
    EXPECT_EQ(translator.translate(std::get<console_key_event>(typed('x'))), "x");
}

}  // namespace
}  // namespace zor::console_event_cases
