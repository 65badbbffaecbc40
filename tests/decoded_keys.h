#pragma once
// Shared by the tests of the key decoder and of what feeds it: every key
// the decoder makes of bytes that arrive at once, with the escape delay
// passing at the end.

#include <optional>
#include <string>
#include <vector>

#include "screen/key_decoder.h"

namespace zor::screen {

inline std::vector<key_event> decode_keys(const std::string& bytes) {
    key_decoder decoder;
    decoder.feed(bytes);
    std::vector<key_event> keys;
    for (int round = 0; round < 2; ++round) {
        while (const std::optional<key_event> key = decoder.next_key()) keys.push_back(*key);
        decoder.time_out();
    }
    return keys;
}

}  // namespace zor::screen
