#include "files/saved_game.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "files/file_lookup.h"
#include "rules/block_layout.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "rules/file_error.h"
#include "rules/text_utils.h"
#include "rules/unit_fields.h"

namespace zor {
namespace {

// A record: the whole 12-byte name field, then the 11 values as 16-bit
// words, tech last; unlike unit_block no record is short.
constexpr std::size_t values_at = unit_name_size;
constexpr std::size_t tech_high_at = values_at + 2 * unit_tech_value + 1;
static_assert(sizeof(unit_rec::name) == unit_name_size);
static_assert(values_at + 2 * unit_value_count == save_unit_record_size);
static_assert(tech_high_at == save_unit_record_size - 1);

// The name as the user means it: the form hands it over padded with blanks.
std::string file_name_of(std::string_view name) {
    std::string trimmed(name);
    trim_trailing_spaces(trimmed);
    return trimmed;
}

void report_error(const report_fn& report, const std::string& name, int error_number) {
    if (report) report(file_error_text(name, error_number) + "\n");
}

// The file for a name as the user typed it (trailing blanks already cut);
// nullptr when it cannot be opened, which has then been reported.
std::FILE* open_saved_game(const std::string& shown, const char* mode, const report_fn& report) {
    errno = 0;
    std::FILE* file = std::fopen(resolve_file_name(shown).c_str(), mode);
    if (file == nullptr) report_error(report, shown, errno);
    return file;
}

void report_too_short(const report_fn& report, const std::string& name) {
    if (report) report(name + ": " + std::string(saved_game_too_short));
}

}  // namespace

void decode_saved_units(const save_unit_block_t& block, rules_model& model) {
    for (std::size_t k = 0; k < unit_count; ++k) {
        const std::size_t record = k * save_unit_record_size;
        unit_rec& unit = model.unit_table[k];
        for (std::size_t i = 0; i < unit_name_size; ++i) {
            unit.name[i] = static_cast<char>(block[record + i]);
        }
        const auto values = unit_values(unit);
        for (std::size_t v = 0; v < values.size(); ++v) {
            *values[v] = block[record + values_at + 2 * v];
        }
        set_tech_name(model, unit.tech, unit.tech_name);
    }
}

void encode_saved_units(const rules_model& model, save_unit_block_t& block) {
    const std::span<std::uint8_t> records(block);
    for (std::size_t k = 0; k < unit_count; ++k) {
        // The values lie as in unit_block, but here even the last record's
        // tech high byte is written (when its tech changed).
        const std::size_t area = k * save_unit_record_size + values_at;
        encode_unit_values(model.unit_table[k],
                           records.subspan(area).first<unit_value_area_size>(), true);
    }
}

bool read_saved_game(std::string_view name, save_unit_block_t& block, const report_fn& report) {
    const std::string shown = file_name_of(name);
    std::FILE* file = open_saved_game(shown, "rb", report);
    if (file == nullptr) return false;
    // Read aside, so that a failed or short read leaves the caller's block
    // (and the editor behind it) as it was.
    save_unit_block_t read{};
    errno = 0;
    const bool sought = std::fseek(file, static_cast<long>(save_unit_offset), SEEK_SET) == 0;
    const std::size_t got = sought ? std::fread(read.data(), 1, read.size(), file) : 0;
    const bool failed = !sought || std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        report_error(report, shown, error);
        return false;
    }
    if (got < read.size()) {
        report_too_short(report, shown);
        return false;
    }
    block = read;
    return true;
}

bool write_saved_game(std::string_view name, const save_unit_block_t& block,
                      const report_fn& report) {
    const std::string shown = file_name_of(name);
    // "r+b": the file keeps its length and every byte outside the block.
    std::FILE* file = open_saved_game(shown, "r+b", report);
    if (file == nullptr) return false;
    const auto fail = [&](int error_number) {
        std::fclose(file);
        report_error(report, shown, error_number);
        return false;
    };
    errno = 0;
    if (std::fseek(file, 0, SEEK_END) != 0) return fail(errno);
    const long size = std::ftell(file);
    if (size < 0) return fail(errno);
    // Writing past the end would make a file that was never a saved game
    // into a longer one with a hole of zeros before the block.
    if (static_cast<std::size_t>(size) < saved_game_min_size) {
        std::fclose(file);
        report_too_short(report, shown);
        return false;
    }
    if (std::fseek(file, static_cast<long>(save_unit_offset), SEEK_SET) != 0) return fail(errno);
    if (std::fwrite(block.data(), 1, block.size(), file) != block.size()) return fail(errno);
    if (std::fflush(file) != 0) return fail(errno);
    errno = 0;
    if (std::fclose(file) != 0) {
        report_error(report, shown, errno);
        return false;
    }
    return true;
}

}  // namespace zor
