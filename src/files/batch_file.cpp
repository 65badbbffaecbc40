#include "files/batch_file.h"

#include <cerrno>
#include <cstdio>

#include "files/file_lookup.h"
#include "rules/file_error.h"

namespace zor {

bool write_batch_file(const std::string& name, std::string_view bytes, const char* mode,
                      std::ostream& out) {
    std::FILE* file = std::fopen(resolve_file_name(name).c_str(), mode);
    if (file == nullptr) {
        print_file_error(out, name, errno);
        return false;
    }
    errno = 0;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
                   std::fflush(file) == 0;
    int error_number = errno;
    if (std::fclose(file) != 0 && written) {
        written = false;
        error_number = errno;
    }
    if (!written) print_file_error(out, name, error_number);
    return written;
}

}  // namespace zor
