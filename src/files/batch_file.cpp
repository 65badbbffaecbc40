#include "files/batch_file.h"

#include <cstdint>
#include <span>

#include "files/file_error.h"
#include "files/file_lookup.h"
#include "files/safe_write.h"
#include "files/write_target.h"

namespace zor {

std::optional<std::string> write_batch_file(const std::string& name, std::string_view bytes,
                                            std::ostream& out) {
    const named_file found = find_named_file(name);
    if (found.refused()) {
        print_report(out, case_matches_text(name, found));
        return std::nullopt;
    }
    if (const std::string refusal = refuse_target(found.path, found.path, target_use::whole_file);
        !refusal.empty()) {
        print_report(out, refusal);
        return std::nullopt;
    }
    const std::span<const std::uint8_t> content(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size());
    const write_outcome outcome = replace_file(found.path, found.path, content);
    if (!outcome.written) {
        print_report(out, outcome.message);
        return std::nullopt;
    }
    return found.path;
}

}  // namespace zor
