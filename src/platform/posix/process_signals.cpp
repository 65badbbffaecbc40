/*
 * Ignores SIGPIPE and SIGXFSZ, so a write fails with EPIPE or EFBIG instead of ending the process.
 * The first stays ignored; the second gets its old action back when the object is destroyed.
 */
#include "platform/process_signals.h"

#include <signal.h>

namespace zor {

void make_broken_pipes_failures() { ::signal(SIGPIPE, SIG_IGN); }

struct file_size_limit_as_failure::saved_handling {
    struct sigaction action {};
};

file_size_limit_as_failure::file_size_limit_as_failure()
    : saved_(std::make_unique<saved_handling>()) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &saved_->action);
}

file_size_limit_as_failure::~file_size_limit_as_failure() {
    ::sigaction(SIGXFSZ, &saved_->action, nullptr);
}

}  // namespace zor
