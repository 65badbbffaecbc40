#include "rules/rules_region.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "files/file_lookup.h"
#include "rules/decode.h"
#include "rules/file_error.h"
#include "rules/messages.h"

namespace zor {
namespace {

constexpr std::array<std::uint8_t, 6> probe_word{'D', 'e', 's', 'e', 'r', 't'};

struct file_closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using file_handle = std::unique_ptr<std::FILE, file_closer>;

// A seek or read that fails (the file ends before the offset, or before six
// bytes) is simply no match.
bool probe_at(std::FILE* file, std::int32_t offset) {
    if (offset < 0 || std::fseek(file, offset, SEEK_SET) != 0) return false;
    std::array<std::uint8_t, probe_word.size()> bytes{};
    return std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size() && bytes == probe_word;
}

template <std::size_t N>
std::size_t copy_into(std::array<std::uint8_t, N>& block, std::span<const std::uint8_t> bytes,
                      std::size_t at) {
    if (at < bytes.size()) {
        const std::size_t count = std::min(N, bytes.size() - at);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), count, block.begin());
    }
    return at + N;
}

template <std::size_t N>
std::size_t copy_from(const std::array<std::uint8_t, N>& block, rules_region_bytes& bytes,
                      std::size_t at) {
    std::copy(block.begin(), block.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return at + N;
}

}  // namespace

rules_region_bytes join_blocks(const rules_model& model) {
    rules_region_bytes bytes{};
    std::size_t at = copy_from(model.terrain_block, bytes, 0);
    at = copy_from(model.tech_block, bytes, at);
    at = copy_from(model.impr_block, bytes, at);
    at = copy_from(model.unit_block, bytes, at);
    copy_from(model.leader_block, bytes, at);
    return bytes;
}

void split_blocks(rules_model& model, std::span<const std::uint8_t> bytes) {
    std::size_t at = copy_into(model.terrain_block, bytes, 0);
    at = copy_into(model.tech_block, bytes, at);
    at = copy_into(model.impr_block, bytes, at);
    at = copy_into(model.unit_block, bytes, at);
    copy_into(model.leader_block, bytes, at);
}

bool locate_rules_region(std::FILE* file, rules_model& model, std::ostream& out) {
    // Without an offset the first test is at the start of the file; when it
    // matches there, the region is at 0, and 0 is what read and write use.
    const std::int32_t first = model.rules_offset == -1 ? 0 : model.rules_offset;
    if (probe_at(file, first)) {
        model.rules_offset = first;
        return true;
    }
    for (const std::int32_t candidate : rules_candidate_offsets) {
        model.rules_offset = candidate;
        if (probe_at(file, candidate)) return true;
    }
    out << messages::tables_not_located;
    return false;
}

bool read_rules_region(rules_model& model, std::ostream& out, const std::string& exe_path) {
    file_handle file{std::fopen(resolve_file_name(exe_path).c_str(), "rb")};
    if (!file) {
        print_file_error(out, game_program_name, errno);
        return false;
    }
    if (!locate_rules_region(file.get(), model, out)) return false;

    // Read the whole region before touching the blocks: a file that ends
    // inside it leaves the model as it was.
    rules_region_bytes region{};
    errno = 0;
    const bool read_whole = std::fseek(file.get(), model.rules_offset, SEEK_SET) == 0 &&
                            std::fread(region.data(), 1, region.size(), file.get()) == region.size();
    if (!read_whole) {
        if (std::ferror(file.get()) != 0) {
            print_file_error(out, game_program_name, errno);
        } else {
            print_file_error(out, game_program_name, messages::region_cut_short);
        }
        return false;
    }
    file.reset();
    split_blocks(model, region);
    decode_rules(model);
    return true;
}

bool write_rules_region(const rules_model& model, const report_fn& show_message,
                        const std::string& exe_path) {
    // Like every file error, the text ends in a line break: the message
    // box counts it when it sizes itself, and does not show it.
    auto fail = [&](int error_number) {
        show_message(file_error_text(game_program_name, error_number) + "\n");
        return false;
    };
    std::FILE* file = std::fopen(resolve_file_name(exe_path).c_str(), "r+b");
    if (file == nullptr) return fail(errno);
    file_handle guard{file};

    // Writing past the end of a file that has shrunk since start-up would
    // grow it with a hole in front of the rules: refuse instead.
    struct stat info {};
    if (::fstat(::fileno(file), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_size < static_cast<off_t>(model.rules_offset) + static_cast<off_t>(rules_region_size)) {
        show_message(file_error_text(game_program_name, messages::region_cut_short) + "\n");
        return false;
    }

    const rules_region_bytes region = join_blocks(model);
    errno = 0;
    if (model.rules_offset < 0 || std::fseek(file, model.rules_offset, SEEK_SET) != 0) {
        return fail(model.rules_offset < 0 ? EINVAL : errno);
    }
    if (std::fwrite(region.data(), 1, region.size(), file) != region.size()) return fail(errno);
    if (std::fflush(file) != 0) return fail(errno);
    guard.release();
    if (std::fclose(file) != 0) return fail(errno);
    return true;
}

}  // namespace zor
