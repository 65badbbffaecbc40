// ESCDELAY as the user sets it: how long an ESC waits for the rest of a key.

#include "screen/escape_delay.h"

#include <gtest/gtest.h>

namespace zor::screen {
namespace {

TEST(EscapeDelayFrom, TakesWholeMillisecondsAndElseTheDefault) {
    // README promises 100 ms, the ttimeoutlen vim holds over slow links.
    EXPECT_EQ(default_escape_delay_ms, 100);
    struct delay_case {
        const char* value;
        int delay;
    };
    const delay_case cases[] = {
        {nullptr, default_escape_delay_ms},
        {"", default_escape_delay_ms},
        {"0", 0},
        {"25", 25},
        {"250", 250},
        {"10000", 10000},
        {"10001", default_escape_delay_ms},
        {"-5", default_escape_delay_ms},
        {"fast", default_escape_delay_ms},
        {"50ms", default_escape_delay_ms},
        {" 50", default_escape_delay_ms},
    };
    for (const delay_case& c : cases)
        EXPECT_EQ(escape_delay_from(c.value), c.delay) << (c.value ? c.value : "(unset)");
}

}  // namespace
}  // namespace zor::screen
