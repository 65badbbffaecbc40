/*
 * Turns the text of ESCDELAY into a delay once per process, falling back to the default unless the
 * whole text is a number in range.
 */
#include "screen/escape_delay.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace zor::screen {

int escape_delay_from(const char* value) {
    if (value == nullptr || value[0] == '\0') return default_escape_delay_ms;
    const char* end = value + std::strlen(value);
    int delay = 0;
    const auto [stop, error] = std::from_chars(value, end, delay);
    // Parsing stops at the first non-digit, so "50ms" leaves stop short of end and gives 100.
    if (error != std::errc{} || stop != end || delay < 0 || delay > longest_escape_delay_ms)
        return default_escape_delay_ms;
    return delay;
}

int escape_delay_ms() {
    static const int delay = escape_delay_from(std::getenv("ESCDELAY"));
    return delay;
}

}  // namespace zor::screen
