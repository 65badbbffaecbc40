#pragma once
// The bytes a terminal sends, turned into keys: bytes in, keys out, no
// terminal and no clock. An escape sequence is read whole: one the table
// knows is its key, any other (Alt with a letter, a function key the
// program has no use for, a key with modifiers) is swallowed whole, so
// that its bytes never arrive as ESC and letters. The sequences of Home,
// End, Insert, Delete, the cursor and page keys and F1 to F4 that common
// terminals send are known whatever TERM says (SCO's F-keys, ESC [ M to
// ESC [ X, among them); the terminal description's own may be added. ESC
// [ M is also the start of the old form of mouse report: it is read as one
// while such reports may come, and as a key of three bytes otherwise. ESC
// alone is the Escape key once the caller says that
// the escape delay passed without more bytes (time_out).

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/keys.h"

namespace zor::screen {

struct key_sequence {
    std::string bytes;
    key_code code;
};

// The sequences known whatever the terminal description says.
std::span<const key_sequence> common_key_sequences();

// Whether ESC [ M may start an old-form mouse report, from what the terminal
// description says (kf1, kmous; empty when it names none) and whether the
// mouse is on: a terminal whose F1 is ESC [ M and whose reports have another
// form (or no mouse at all) sends it only as F1.
bool expects_old_mouse_reports(bool mouse_on, std::string_view f1, std::string_view mouse);

class key_decoder {
public:
    key_decoder();

    // A sequence the terminal description names; it overrides a common one.
    void add_sequence(std::string_view bytes, key_code code);
    // Whether ESC [ M starts an old-form mouse report (it does unless told).
    void take_old_mouse_reports(bool taken);

    void feed(std::string_view bytes);
    // The next whole key, or nullopt when the bytes so far make none.
    std::optional<key_event> next_key();
    // Whether the bytes so far end in an unfinished sequence (an ESC alone,
    // a sequence cut short, part of a UTF-8 character): more may follow.
    bool waiting() const;
    // The escape delay passed and nothing followed: an ESC alone becomes the
    // Escape key, any other unfinished sequence is dropped.
    void time_out();
    // Forgets every byte not yet made into a key (typeahead thrown away).
    void clear();

private:
    std::optional<key_event> decode_sequence(std::string_view sequence) const;

    std::vector<key_sequence> table_;
    std::string pending_;
    bool timed_out_ = false;
    bool old_mouse_reports_ = true;
};

}  // namespace zor::screen
