#include "files/rules_diff.h"

#include <algorithm>
#include <optional>
#include <span>
#include <sstream>
#include <vector>

#include "files/file_error.h"
#include "files/file_limits.h"
#include "files/file_lookup.h"
#include "files/file_messages.h"
#include "files/game_program.h"
#include "files/path_parts.h"
#include "files/rules_text_file.h"
#include "files/saved_game_apply.h"
#include "rules/rules_differences.h"
#include "rules/rules_region.h"

namespace zor {
namespace {

// The other file's rules into `other` (which starts as a copy of ZOR.EXE's,
// so a rules text that names only some values changes only those).
bool read_other_rules(const std::vector<std::uint8_t>& content, const std::string& name,
                      rules_model& other, std::ostream& out) {
    // A rules data file is the region alone, as if found at offset 0.
    if (region_starts_at(content, 0)) {
        other.rules_offset = 0;
        return take_located_region(content, other, out, name);
    }
    // TOML text never holds a NUL byte, and a game program always does.
    if (std::find(content.begin(), content.end(), 0) == content.end()) {
        return take_rules_text(content, name, other, out);
    }
    // Its rules where ZOR.EXE's are looked for, at the known places; the
    // offset given for ZOR.EXE is no guide to another program's.
    other.rules_offset = -1;
    std::ostringstream not_found;
    if (!locate_rules_region(content, other, not_found)) {
        print_file_error(out, name, messages::no_rules_found);
        return false;
    }
    return take_located_region(content, other, out, name);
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

int print_differences(const std::vector<rules_difference>& differences, std::string_view was_side,
                      std::string_view now_side, std::ostream& out) {
    if (differences.empty()) return rules_same;
    out << difference_headers(was_side, now_side);
    for (const rules_difference& d : differences) out << difference_line(d) << '\n';
    return rules_differ;
}

int diff_rules(const rules_model& model, const std::string& other_name, std::ostream& out) {
    std::string name = other_name;
    std::string_view kind = file_kinds::any_rules;
    if (name != "-" && is_folder(name)) {
        name = in_folder(without_trailing_slashes(name), game_program_name);
        kind = file_kinds::game_program;
    }
    std::vector<std::uint8_t> content;
    std::string shown;
    if (!read_named_file(name, kind, content, shown, out)) return rules_diff_trouble;
    const std::string side = name == "-" ? std::string(diff_side_standard_input) : shown;
    if (const std::optional<save_unit_block_t> block = saved_unit_block_of(content))
        return diff_saved_game(model, *block, side, out);
    rules_model other = model;
    if (!read_other_rules(content, shown, other, out)) return rules_diff_trouble;
    return print_differences(list_rules_differences(model, other), diff_side_game_program, side,
                             out);
}

}  // namespace zor
