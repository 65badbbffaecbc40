#include "operations/rules_compare.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "files/file_lookup.h"
#include "files/game_program.h"
#include "files/named_file_read.h"
#include "files/path_parts.h"
#include "operations/rules_import.h"
#include "operations/saved_games_apply.h"
#include "rules/rules_differences.h"
#include "rules/rules_region.h"

namespace zor {
namespace {

// The other file's rules into `other` (which starts as a copy of ZOR.EXE's,
// so a rules text that names only some values changes only those).
result<void, problem> read_rules_of(const std::vector<std::uint8_t>& content,
                                    const std::string& name, rules_model& other) {
    // A rules data file is the region alone, as if found at offset 0.
    if (region_starts_at(content, 0)) {
        other.rules_offset = 0;
        return decode_located_region(content, other, name);
    }
    // TOML text never holds a NUL byte, and a game program always does.
    if (std::find(content.begin(), content.end(), 0) == content.end())
        return read_rules_text_values(content, name, other);
    // Its rules where ZOR.EXE's are looked for, at the known places; the
    // offset given for ZOR.EXE is no guide to another program's.
    other.rules_offset = -1;
    if (!locate_rules_region(content, other, false).found)
        return failure{file_problem(problem_kind::no_rules_found, name)};
    return decode_located_region(content, other, name);
}

// The unit block of a saved game, told from the other kinds as APPLY
// tells it: its 28 unit names where a saved game keeps them. No rules
// data file is that long, and no text or game program holds them there.
std::optional<save_unit_block_t> saved_unit_block_of(std::span<const std::uint8_t> content) {
    if (content.size() < saved_game_min_size) return std::nullopt;
    const auto block = content.subspan(save_unit_offset, save_unit_block_size);
    if (!holds_saved_unit_names(block)) return std::nullopt;
    save_unit_block_t copy{};
    std::copy(block.begin(), block.end(), copy.begin());
    return copy;
}

}  // namespace

result<other_rules, problem> read_other_rules(const rules_model& model,
                                              const std::string& other_name) {
    std::string name = other_name;
    file_kind kind = file_kind::any_rules;
    if (name != "-" && is_folder(name)) {
        name = in_folder(without_trailing_slashes(name), game_program_name);
        kind = file_kind::game_program;
    }
    result<named_content, problem> read = read_named_file(name, kind);
    if (!read) return failure{read.error()};
    other_rules other{read->shown, name == "-", saved_unit_block_of(read->bytes), model};
    if (other.saved_units) return other;
    if (result<void, problem> taken = read_rules_of(read->bytes, read->shown, other.rules); !taken)
        return failure{taken.error()};
    return other;
}

result<rules_comparison, problem> compare_rules(const rules_model& model,
                                                const std::string& other_name) {
    const result<other_rules, problem> other = read_other_rules(model, other_name);
    if (!other) return failure{other.error()};
    rules_comparison compared;
    compared.other = other->side;
    compared.other_is_standard_input = other->is_standard_input;
    if (other->saved_units) {
        compared.differences = list_saved_game_differences(model, *other->saved_units);
        compared.other_first = true;
    } else {
        compared.differences = list_rules_differences(model, other->rules);
    }
    return compared;
}

}  // namespace zor
