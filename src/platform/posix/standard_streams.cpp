#include "platform/standard_streams.h"

namespace zor {

// POSIX streams are bytes already.
void keep_standard_streams_binary() {}

}  // namespace zor
