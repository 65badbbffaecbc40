// libFuzzer target: arbitrary bytes as a rules region (a LOAD file can hold
// anything). Decode everything, encode everything, decode again: nothing may
// crash or touch memory outside a block (the sanitizers watch), and no name
// may change, neither its bytes in the blocks nor the decoded tables.
//
// The first input byte picks how the rest becomes the region: even, the bytes
// themselves (padded with zeros); odd, XORed over a generated region, so that
// the fuzzer also explores blocks that are nearly well formed.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fixture/fixture.h"
#include "rules/block_layout.h"
#include "rules/decode.h"
#include "rules/encode.h"
#include "rules/name_scan.h"

namespace {

using namespace zor;

std::array<std::uint8_t, rules_region_size> make_region(const std::uint8_t* data,
                                                        std::size_t size) {
    static const std::vector<std::uint8_t> generated = [] {
        fixture::fixture_options options;
        options.edge_values = true;
        return fixture::build_rules_region(fixture::make_fixture_rules(options), options.seed);
    }();
    std::array<std::uint8_t, rules_region_size> region{};
    if (size == 0) return region;
    bool over_generated = (data[0] & 1) != 0;
    ++data;
    --size;
    if (over_generated) std::copy(generated.begin(), generated.end(), region.begin());
    for (std::size_t i = 0; i < std::min(size, rules_region_size); ++i)
        region[i] = over_generated ? static_cast<std::uint8_t>(region[i] ^ data[i]) : data[i];
    return region;
}

void load(rules_model& model, const std::array<std::uint8_t, rules_region_size>& region) {
    auto at = region.begin();
    for (auto block :
         {std::span<std::uint8_t>(model.terrain_block), std::span<std::uint8_t>(model.tech_block),
          std::span<std::uint8_t>(model.impr_block), std::span<std::uint8_t>(model.unit_block),
          std::span<std::uint8_t>(model.leader_block)}) {
        std::copy_n(at, block.size(), block.begin());
        at += static_cast<std::ptrdiff_t>(block.size());
    }
}

// The block bytes of every name, in one list.
std::vector<std::uint8_t> name_bytes(const rules_model& model) {
    std::vector<std::uint8_t> bytes;
    auto add = [&bytes](std::span<const std::uint8_t> block, std::size_t start,
                        std::size_t length) {
        bytes.insert(bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(start),
                     block.begin() + static_cast<std::ptrdiff_t>(start + length));
    };
    for (const auto& n : scan_tech_block(model.tech_block).names)
        add(model.tech_block, n.start, n.length);
    for (const auto& n : scan_impr_block(model.impr_block).names)
        add(model.impr_block, n.start, n.length);
    for (const auto& n : scan_terrain_block(model.terrain_block).names)
        add(model.terrain_block, n.start, n.length);
    for (std::size_t k = 0; k < terrain_fixed_count; ++k)
        add(model.terrain_block, terrain_record_size * k, terrain_name_size);
    for (std::size_t k = 0; k < unit_count; ++k)
        add(model.unit_block, unit_record_start(k), unit_value_area(k) - unit_record_start(k));
    for (const auto& row : leader_layout) add(model.leader_block, row.name_offset, row.name_bytes);
    return bytes;
}

bool same_names(const rules_model& a, const rules_model& b) {
    auto names_equal = [](const auto& x, const auto& y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const auto& r, const auto& s) {
            return text_of(r.name) == text_of(s.name);
        });
    };
    bool tech = std::equal(a.tech_names.begin(), a.tech_names.end(), b.tech_names.begin(),
                           [](const auto& x, const auto& y) { return text_of(x) == text_of(y); });
    return tech && names_equal(a.unit_table, b.unit_table) &&
           names_equal(a.impr_table, b.impr_table) &&
           names_equal(a.terrain_table, b.terrain_table) &&
           names_equal(a.leader_table, b.leader_table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rules_model model;
    load(model, make_region(data, size));
    decode_rules(model);
    const auto names_before = name_bytes(model);
    const rules_model decoded = model;

    encode_all_tables(model);
    if (name_bytes(model) != names_before) __builtin_trap();
    decode_rules(model);
    if (!same_names(model, decoded)) __builtin_trap();
    return 0;
}
