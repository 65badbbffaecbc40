/*
 * Breaks seconds since 1970 into local calendar fields with the reentrant localtime_r.
 */
#include "platform/local_time.h"

namespace zor {

std::tm local_time_of(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    ::localtime_r(&time, &local);
    return local;
}

}  // namespace zor
