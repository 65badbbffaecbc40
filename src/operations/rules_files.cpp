#include "operations/rules_files.h"

#include <cerrno>
#include <string_view>

#include "files/batch_file.h"
#include "files/file_descriptor.h"
#include "files/file_limits.h"
#include "files/file_lookup.h"
#include "files/text_dump.h"
#include "rules/decode.h"
#include "rules/rules_region.h"
#include "rules/rules_text_write.h"

namespace zor {
namespace {

result<file_written, problem> write_whole(const std::string& name, std::string_view bytes) {
    result<std::string, problem> written = write_batch_file(name, bytes);
    if (!written) return failure{written.error()};
    return file_written{std::move(*written)};
}

}  // namespace

result<file_written, problem> dump_rules(const rules_model& model, const std::string& name) {
    return write_whole(name, dump_text(model));
}

result<file_written, problem> save_rules(const rules_model& model, const std::string& name) {
    const rules_region_bytes region = join_blocks(model);
    return write_whole(
        name, std::string_view(reinterpret_cast<const char*>(region.data()), region.size()));
}

result<file_written, problem> export_rules(const rules_model& model, const std::string& name) {
    return write_whole(name, format_rules_text(model));
}

result<void, problem> load_rules(rules_model& model, const std::string& name) {
    const named_file found = find_named_file(name);
    if (found.refused()) return failure{ambiguous_name_problem(found)};
    opened_file file;
    if (const int error = open_existing(found.path, false, file))
        return failure{system_problem(found, error)};
    const std::int64_t size = file.info.size;
    if (size > largest_file_taken)
        return failure{sized_problem(problem_kind::too_large, found, file_kind::rules_data, size)};
    // A part of a rules region would leave the rest of ZOR.EXE's in place:
    // two rule sets mixed, with no sign of where one ends.
    if (size < static_cast<std::int64_t>(rules_region_size))
        return failure{sized_problem(problem_kind::too_short, found, file_kind::rules_data, size)};
    rules_region_bytes region{};
    const result<std::size_t, int> count = read_at(file.file.get(), 0, region);
    if (!count) return failure{system_problem(found, count.error())};
    if (*count < region.size())
        return failure{sized_problem(problem_kind::too_short, found, file_kind::rules_data,
                                     static_cast<std::int64_t>(*count))};
    // Anything else (the DUMP text, a saved game, a random file) would put
    // its bytes where "Desert" belongs, and ZOR.EXE, once updated, could
    // not be read again.
    if (!region_starts_at(region, 0))
        return failure{file_problem(problem_kind::not_rules_data, found)};
    split_blocks(model, region);
    decode_rules(model);
    return {};
}

}  // namespace zor
