#include "files/batch_file.h"

#include <cstdint>
#include <span>

#include "files/file_lookup.h"
#include "files/safe_write.h"

namespace zor {

bool write_batch_file(const std::string& name, std::string_view bytes, std::ostream& out) {
    const std::span<const std::uint8_t> content(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size());
    const write_outcome outcome = replace_file(resolve_file_name(name), name, content);
    if (!outcome.written) out << outcome.message << "\n\n";
    return outcome.written;
}

}  // namespace zor
