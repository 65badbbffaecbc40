#pragma once
// The bytes a terminal sends, turned into keys: bytes in, keys out, no
// terminal and no clock. An escape sequence is read whole: one the table
// knows is its key, any other (Alt with a letter, a function key the
// program has no use for, a key with modifiers) is swallowed whole, so
// that its bytes never arrive as ESC and letters. The sequences of Home,
// End, Insert, Delete, the cursor and page keys and F1 to F4 that common
// terminals send are known whatever TERM says; the terminal description's
// own may be added. ESC alone is the Escape key once the caller says that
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

class key_decoder {
public:
    key_decoder();

    // A sequence the terminal description names; it overrides a common one.
    void add_sequence(std::string_view bytes, key_code code);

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
};

}  // namespace zor::screen
