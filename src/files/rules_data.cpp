#include "files/rules_data.h"

#include <cerrno>
#include <cstdio>
#include <string_view>

#include "files/batch_file.h"
#include "files/file_lookup.h"
#include "rules/decode.h"
#include "rules/file_error.h"
#include "rules/messages.h"
#include "rules/rules_region.h"

namespace zor {

bool save_rules_data(const rules_model& model, const std::string& name, std::ostream& out) {
    const rules_region_bytes region = join_blocks(model);
    const std::string_view bytes(reinterpret_cast<const char*>(region.data()), region.size());
    if (!write_batch_file(name, bytes, "wb", out)) return false;
    out << messages::data_written_to << name << '\n';
    return true;
}

bool load_rules_data(rules_model& model, const std::string& name, std::ostream& out) {
    std::FILE* file = std::fopen(resolve_file_name(name).c_str(), "rb");
    if (file == nullptr) {
        print_file_error(out, name, errno);
        return false;
    }
    rules_region_bytes region{};
    errno = 0;
    const std::size_t count = std::fread(region.data(), 1, region.size(), file);
    // A short file is fine (it fills what it reaches); a read that fails,
    // say on a folder, is not: loading nothing would pass for success.
    const bool failed = std::ferror(file) != 0;
    const int error_number = errno;
    std::fclose(file);
    if (failed) {
        print_file_error(out, name, error_number);
        return false;
    }
    split_blocks(model, std::span<const std::uint8_t>(region.data(), count));
    decode_rules(model);
    model.rules_up_to_date = 0;
    return true;
}

}  // namespace zor
