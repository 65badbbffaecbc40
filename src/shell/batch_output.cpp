#include "shell/batch_output.h"

#include <cerrno>
#include <cstring>
#include <new>

#include "base/printable_name.h"

namespace zor {

int finish_batch_output(int status, int trouble, std::ostream& out, std::ostream& err) {
    const bool written_so_far = out.good();
    errno = 0;
    const bool flushed = static_cast<bool>(out.flush());
    const int flush_error = errno;
    if (!flushed) {
        err << "zoredit: standard output could not be written";
        // A reason only when this flush failed: after an earlier failure
        // errno tells of whatever ran since.
        if (written_so_far && flush_error != 0) err << " (" << std::strerror(flush_error) << ')';
        err << '\n';
    }
    if (!err.flush()) return trouble;
    return flushed ? status : trouble;
}

std::string unexpected_failure_text(const std::exception& error) {
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "zoredit: out of memory";
    return "zoredit: " + printable_name(error.what());
}

}  // namespace zor
