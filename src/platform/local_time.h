#pragma once
// Times as the user reads them: the calendar and clock of the user's own
// time zone.

#include <cstdint>
#include <ctime>

namespace zor {

// The local date and time of `seconds` since 1970-01-01 00:00 UTC.
std::tm local_time_of(std::int64_t seconds);

}  // namespace zor
