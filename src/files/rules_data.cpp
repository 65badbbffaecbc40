#include "files/rules_data.h"

#include <cerrno>
#include <string_view>
#include <vector>

#include "files/batch_file.h"
#include "files/file_descriptor.h"
#include "files/file_error.h"
#include "files/file_lookup.h"
#include "files/file_messages.h"
#include "rules/decode.h"
#include "rules/rules_region.h"
#include "rules/text_utils.h"

namespace zor {

bool save_rules_data(const rules_model& model, const std::string& name, std::ostream& out) {
    const rules_region_bytes region = join_blocks(model);
    const std::string_view bytes(reinterpret_cast<const char*>(region.data()), region.size());
    if (!write_batch_file(name, bytes, out)) return false;
    out << messages::data_written_to << printable_name(name) << '\n';
    return true;
}

bool load_rules_data(rules_model& model, const std::string& name, std::ostream& out) {
    opened_file file;
    if (const int error = open_existing(resolve_file_name(name), false, file)) {
        print_file_error(out, name, error_reason(error));
        return false;
    }
    rules_region_bytes region{};
    const long count = read_at(file.file.get(), 0, region);
    if (count < 0) {
        print_file_error(out, name, error_reason(errno));
        return false;
    }
    const std::span<const std::uint8_t> read(region.data(), static_cast<std::size_t>(count));
    // Anything else (the DUMP text, a saved game, a random file) would put
    // its bytes where "Desert" belongs, and ZOR.EXE, once updated, could
    // not be read again.
    if (!region_starts_at(read, 0)) {
        print_file_error(out, name, messages::not_rules_data);
        return false;
    }
    // A short file is fine: it fills what it reaches.
    split_blocks(model, read);
    decode_rules(model);
    return true;
}

}  // namespace zor
