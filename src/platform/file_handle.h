#pragma once
// An open file as the system names it: a descriptor on POSIX systems, a
// HANDLE's value on Windows. The layers above only keep it and hand it
// back to this layer's calls.

#include <cstdint>

namespace zor {

#if defined(_WIN32)
using file_handle = std::intptr_t;
#else
using file_handle = int;
#endif
// What no open file is: -1, which is also Windows' INVALID_HANDLE_VALUE.
inline constexpr file_handle no_file = -1;

}  // namespace zor
