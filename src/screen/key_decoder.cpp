#include "screen/key_decoder.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace zor::screen {
namespace {

constexpr char esc = '\x1b';
// Longer than any key's sequence: what runs on is no key and is dropped.
constexpr std::size_t longest_sequence = 32;
constexpr std::string_view old_mouse_report = "\x1b[M";

// xterm and its kin, VT220 and the Linux console, rxvt and PuTTY (End in
// its rxvt mode is ESC O w), in both cursor-key modes; SCO's F1 to F12.
const std::array<key_sequence, 61> common_sequences{{
    {"\x1b[A", key_code::up},          {"\x1bOA", key_code::up},
    {"\x1b[B", key_code::down},        {"\x1bOB", key_code::down},
    {"\x1b[C", key_code::right},       {"\x1bOC", key_code::right},
    {"\x1b[D", key_code::left},        {"\x1bOD", key_code::left},
    {"\x1b[H", key_code::home},        {"\x1bOH", key_code::home},
    {"\x1b[1~", key_code::home},       {"\x1b[7~", key_code::home},
    {"\x1b[F", key_code::end},         {"\x1bOF", key_code::end},
    {"\x1b[4~", key_code::end},        {"\x1b[8~", key_code::end},
    {"\x1b[2~", key_code::other},      {"\x1b[3~", key_code::del},
    {"\x1b[5~", key_code::page_up},    {"\x1b[6~", key_code::page_down},
    {"\x1bOP", key_code::f1},          {"\x1b[11~", key_code::f1},
    {"\x1b[[A", key_code::f1},         {"\x1bOQ", key_code::f2},
    {"\x1b[12~", key_code::f2},        {"\x1b[[B", key_code::f2},
    {"\x1bOR", key_code::f3},          {"\x1b[13~", key_code::f3},
    {"\x1b[[C", key_code::f3},         {"\x1bOS", key_code::other},   // F4
    {"\x1b[14~", key_code::other},     {"\x1b[[D", key_code::other},  // F4
    {"\x1b[21~", key_code::f10},       {"\x1b[Z", key_code::back_tab},
    {"\x1bOM", key_code::enter},       {"\x1b[1;5H", key_code::ctrl_home},
    {"\x1b[1;5F", key_code::ctrl_end}, {"\x1b[7^", key_code::ctrl_home},
    {"\x1b[8^", key_code::ctrl_end},   {"\x1b[1;5~", key_code::ctrl_home},
    {"\x1b[4;5~", key_code::ctrl_end}, {"\x1bO5H", key_code::ctrl_home},
    {"\x1bO5F", key_code::ctrl_end},   {"\x1b[E", key_code::other},  // keypad 5
    {"\x1bOE", key_code::other},       {"\x1b[G", key_code::other},
    {"\x1b[15~", key_code::other},     {"\x1b[[E", key_code::other},  // F5
    {"\x1bOw", key_code::end},         {"\x1b[M", key_code::f1},
    {"\x1b[N", key_code::f2},          {"\x1b[O", key_code::f3},
    {"\x1b[P", key_code::other},       {"\x1b[Q", key_code::other},
    {"\x1b[R", key_code::other},       {"\x1b[S", key_code::other},
    {"\x1b[T", key_code::other},       {"\x1b[U", key_code::other},
    {"\x1b[V", key_code::f10},         {"\x1b[W", key_code::other},
    {"\x1b[X", key_code::other},
}};

bool in_range(char c, int low, int high) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= low && byte <= high;
}

// How many bytes a UTF-8 character that starts with this byte has; 1 for
// ASCII and for a byte no character starts with.
std::size_t utf8_length(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte >= 0xC2 && byte <= 0xDF) return 2;
    if (byte >= 0xE0 && byte <= 0xEF) return 3;
    if (byte >= 0xF0 && byte <= 0xF4) return 4;
    return 1;
}

// The length of the key at the start of text (not ESC), nullopt when it is
// cut short.
std::optional<std::size_t> character_length(std::string_view text) {
    const std::size_t length = utf8_length(text.front());
    if (length == 1) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        if (i == text.size()) return std::nullopt;
        if (!in_range(text[i], 0x80, 0xBF)) return 1;  // broken: the lead byte alone
    }
    return length;
}

// The length of the sequence at the start of text (text[0] is ESC), nullopt
// when it is cut short.
std::optional<std::size_t> sequence_length(std::string_view text, bool old_mouse_reports) {
    if (text.size() < 2) return std::nullopt;
    const char kind = text[1];
    if (kind == esc) return 1;  // ESC then a key: the first is a key of its own
    if (kind != '[' && kind != 'O') {
        // Alt with a key: ESC and one character.
        const std::optional<std::size_t> rest = character_length(text.substr(1));
        if (!rest) return std::nullopt;
        return 1 + *rest;
    }
    if (text.size() < 3) return std::nullopt;
    if (kind == '[' && text[2] == '[') return text.size() < 4 ? std::nullopt : std::optional(4);
    // A mouse report of the old kind: button, column and row as bytes.
    if (old_mouse_reports && kind == '[' && text[2] == 'M')
        return text.size() < 6 ? std::nullopt : std::optional(6);
    // CSI or SS3: parameters and intermediates, then a final byte ('$'
    // ends rxvt's shifted keys).
    for (std::size_t i = 2; i < text.size(); ++i) {
        if (i >= longest_sequence) return i;
        const char c = text[i];
        if (in_range(c, 0x40, 0x7E) || c == '$') return i + 1;
        if (!in_range(c, 0x20, 0x3F)) return i;  // broken off: what came so far
    }
    return std::nullopt;
}

std::optional<key_event> plain_key(std::string_view character) {
    const auto byte = static_cast<unsigned char>(character.front());
    switch (byte) {
        case '\r':
        case '\n':
            return key_event::of(key_code::enter);
        case '\t':
            return key_event::of(key_code::tab);
        case 8:
        case 127:
            return key_event::of(key_code::backspace);
        case 0x03:
            // Where Ctrl-C is no signal: the Windows console, a terminal
            // whose interrupt character is another.
            return key_event::of(key_code::interrupt);
        case 0x05:
            return key_event::of(key_code::ctrl_e);
        case 0x06:
            return key_event::of(key_code::ctrl_f);
        case 0x12:
            return key_event::of(key_code::ctrl_r);
        case 0x15:
            return key_event::of(key_code::ctrl_u);
        default:
            break;
    }
    if (byte < 0x20) return key_event::of(key_code::other);
    if (byte < 0x80) return key_event::character(byte);
    if (character.size() == 1) return key_event::of(key_code::other);
    char32_t code = byte & (0x7Fu >> character.size());
    for (std::size_t i = 1; i < character.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(character[i]) & 0x3Fu);
    return key_event::character(code);
}

// A mouse button code: a press of the left button is a click, buttons 4 and
// 5 are the wheel; releases, motion and other buttons are nothing.
std::optional<key_event> mouse_key(int button, int row, int col, bool press) {
    if (!press || (button & 32) != 0 || row < 0 || col < 0) return std::nullopt;
    const int which = button & 3;
    if ((button & 64) != 0) {
        if (which == 0) return key_event::mouse(key_code::wheel_up, row, col);
        if (which == 1) return key_event::mouse(key_code::wheel_down, row, col);
        return std::nullopt;
    }
    if (which == 0) return key_event::mouse(key_code::click, row, col);
    return std::nullopt;
}

// "ESC [ < b ; x ; y M" (a press) or "... m" (a release), from 1.
std::optional<key_event> sgr_mouse_key(std::string_view sequence) {
    std::array<int, 3> numbers{-1, -1, -1};
    std::string_view rest = sequence.substr(3, sequence.size() - 4);
    for (int& number : numbers) {
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        if (error != std::errc{}) return std::nullopt;
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
        if (!rest.empty() && rest.front() == ';') rest.remove_prefix(1);
    }
    return mouse_key(numbers[0], numbers[2] - 1, numbers[1] - 1, sequence.back() == 'M');
}

}  // namespace

std::span<const key_sequence> common_key_sequences() { return common_sequences; }

bool expects_old_mouse_reports(bool mouse_on, std::string_view f1, std::string_view mouse) {
    if (!mouse_on) return false;
    return f1 != old_mouse_report || mouse == old_mouse_report;
}

key_decoder::key_decoder() : table_(common_sequences.begin(), common_sequences.end()) {}

void key_decoder::add_sequence(std::string_view bytes, key_code code) {
    if (bytes.size() < 2 || bytes.front() != esc) return;  // plain bytes decode as they are
    const auto known = std::find_if(table_.begin(), table_.end(),
                                    [bytes](const key_sequence& s) { return s.bytes == bytes; });
    if (known != table_.end()) {
        known->code = code;
    } else {
        table_.push_back({std::string(bytes), code});
    }
}

void key_decoder::take_old_mouse_reports(bool taken) { old_mouse_reports_ = taken; }

void key_decoder::feed(std::string_view bytes) {
    pending_.append(bytes);
    timed_out_ = false;
}

std::optional<key_event> key_decoder::decode_sequence(std::string_view sequence) const {
    if (sequence.size() == 1) return key_event::of(key_code::escape);
    if (old_mouse_reports_ && sequence.size() == 6 && sequence.starts_with(old_mouse_report)) {
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
        return mouse_key(byte(3) - 32, byte(5) - 33, byte(4) - 33, true);
    }
    if (sequence.size() > 3 && sequence.substr(0, 3) == "\x1b[<" &&
        (sequence.back() == 'M' || sequence.back() == 'm'))
        return sgr_mouse_key(sequence);
    for (const key_sequence& known : table_) {
        if (known.bytes == sequence) return key_event::of(known.code);
    }
    return std::nullopt;  // a key of no use here: swallowed whole
}

std::optional<key_event> key_decoder::next_key() {
    while (!pending_.empty()) {
        const std::string_view text = pending_;
        const bool sequence = text.front() == esc;
        const std::optional<std::size_t> length =
            sequence ? sequence_length(text, old_mouse_reports_) : character_length(text);
        if (!length) {
            if (!timed_out_) return std::nullopt;
            // Nothing more came: ESC alone is the key, the rest is dropped.
            const bool escape = text.size() == 1 && sequence;
            pending_.clear();
            timed_out_ = false;
            if (escape) return key_event::of(key_code::escape);
            return std::nullopt;
        }
        const std::string taken(text.substr(0, *length));
        pending_.erase(0, *length);
        const std::optional<key_event> key = sequence ? decode_sequence(taken) : plain_key(taken);
        if (key) return key;
    }
    return std::nullopt;
}

bool key_decoder::waiting() const { return !pending_.empty() && !timed_out_; }

void key_decoder::time_out() { timed_out_ = true; }

void key_decoder::clear() {
    pending_.clear();
    timed_out_ = false;
}

}  // namespace zor::screen
