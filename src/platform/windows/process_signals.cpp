#include "platform/process_signals.h"

// Windows ends no process for these: a write to a pipe nobody reads fails
// (ERROR_NO_DATA, EPIPE to the layers above), and there is no size limit
// for files to pass. Nothing needs changing, or putting back.
namespace zor {

void make_broken_pipes_failures() {}

struct file_size_limit_as_failure::saved_handling {};

file_size_limit_as_failure::file_size_limit_as_failure() = default;

file_size_limit_as_failure::~file_size_limit_as_failure() = default;

}  // namespace zor
