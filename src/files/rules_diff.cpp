#include "files/rules_diff.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "files/file_error.h"
#include "files/file_limits.h"
#include "files/file_messages.h"
#include "files/game_program.h"
#include "files/rules_text_file.h"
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

}  // namespace

int diff_rules(const rules_model& model, const std::string& other_name, std::ostream& out) {
    std::vector<std::uint8_t> content;
    std::string shown;
    if (!read_named_file(other_name, file_kinds::any_rules, content, shown, out))
        return rules_diff_trouble;
    rules_model other = model;
    if (!read_other_rules(content, shown, other, out)) return rules_diff_trouble;
    const std::vector<rules_difference> differences = list_rules_differences(model, other);
    for (const rules_difference& d : differences) out << difference_line(d) << '\n';
    return differences.empty() ? rules_same : rules_differ;
}

}  // namespace zor
