/*
 * Looks the name up, applies the two refusals and only then starts the safe write, so a refused
 * name never reaches replace_file.
 */
#include "files/batch_file.h"

#include <cstdint>
#include <optional>
#include <span>

#include "files/file_lookup.h"
#include "files/write_target.h"

namespace zor {

result<std::string, problem> write_batch_file(const std::string& name, std::string_view bytes) {
    const named_file found = find_named_file(name);
    if (found.refused()) return failure{ambiguous_name_problem(found)};
    if (std::optional<problem> refusal = refuse_target(found, target_use::whole_file))
        return failure{std::move(*refusal)};
    // A view of the caller's bytes, not a copy; the cast only changes how they are read.
    const std::span<const std::uint8_t> content(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size());
    const write_outcome outcome = replace_file(found.path, found, content);
    if (!outcome.written) return failure{outcome.failure};
    return found.path;
}

}  // namespace zor
