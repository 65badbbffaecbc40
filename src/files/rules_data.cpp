#include "files/rules_data.h"

#include <cerrno>
#include <string_view>
#include <vector>

#include "base/printable_name.h"
#include "files/batch_file.h"
#include "files/file_descriptor.h"
#include "files/file_error.h"
#include "files/file_limits.h"
#include "files/file_lookup.h"
#include "files/file_messages.h"
#include "rules/decode.h"
#include "rules/rules_region.h"

namespace zor {

bool save_rules_data(const rules_model& model, const std::string& name, std::ostream& out) {
    const rules_region_bytes region = join_blocks(model);
    const std::string_view bytes(reinterpret_cast<const char*>(region.data()), region.size());
    if (name == "-") {
        out << bytes;
        return static_cast<bool>(out.flush());
    }
    const std::optional<std::string> written = write_batch_file(name, bytes, out);
    if (!written) return false;
    out << messages::data_written_to << printable_name(*written) << '\n';
    return true;
}

bool load_rules_data(rules_model& model, const std::string& name, std::ostream& out) {
    const named_file found = find_named_file(name);
    if (found.refused()) {
        out << case_matches_text(name, found) << "\n\n";
        return false;
    }
    const std::string shown = name_in_messages(name, found);
    opened_file file;
    if (const int error = open_existing(found.path, false, file)) {
        print_file_error(out, shown, error_reason(error));
        return false;
    }
    const std::int64_t size = file.info.st_size;
    if (size > largest_file_taken) {
        print_file_error(out, shown, too_large_text(file_kinds::rules_data, size));
        return false;
    }
    // A part of a rules region would leave the rest of ZOR.EXE's in place:
    // two rule sets mixed, with no sign of where one ends.
    if (size < static_cast<std::int64_t>(rules_region_size)) {
        print_file_error(out, shown, messages::rules_data_too_short(size));
        return false;
    }
    rules_region_bytes region{};
    const long count = read_at(file.file.get(), 0, region);
    if (count < 0) {
        print_file_error(out, shown, error_reason(errno));
        return false;
    }
    if (static_cast<std::size_t>(count) < region.size()) {
        print_file_error(out, shown, messages::rules_data_too_short(count));
        return false;
    }
    // Anything else (the DUMP text, a saved game, a random file) would put
    // its bytes where "Desert" belongs, and ZOR.EXE, once updated, could
    // not be read again.
    if (!region_starts_at(region, 0)) {
        print_file_error(out, shown, messages::not_rules_data);
        return false;
    }
    split_blocks(model, region);
    decode_rules(model);
    return true;
}

}  // namespace zor
