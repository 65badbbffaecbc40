/*
 * Splits seconds since 1970 into calendar fields in the local time zone.
 */
#include "platform/local_time.h"

namespace zor {

std::tm local_time_of(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    ::localtime_s(&local, &time);
    return local;
}

}  // namespace zor
