#pragma once
// DIFF: how the rules in ZOR.EXE differ from those of another file, a
// rules text (as EXPORT writes), a rules data file (as SAVE writes),
// another game program (or the folder that holds it) or a saved game (its
// unit values).

#include <optional>
#include <string>

#include "base/problem.h"
#include "base/result.h"
#include "files/saved_game.h"
#include "rules/rules_model.h"

namespace zor {

// DIFF's report, data for standard output: the two header lines and a
// line per difference, or nothing when there is none.
struct rules_comparison {
    std::string lines;
    bool differ = false;
};

// The differences (ZOR.EXE's value first; of a saved game, the saved
// game's first, as APPLY would change it), or why the other file could not
// be compared: it cannot be read or holds no rules. A folder stands for
// its ZOR.EXE (found as find_named_file finds a name), "-" for standard
// input. The other side is named as messages name the file: as it is on
// disk.
result<rules_comparison, problem> compare_rules(const rules_model& model, const std::string& other);

// The other side as DIFF takes it, read: a saved game's unit block, or
// else the other file's rules (ZOR.EXE's, with the values a rules text
// gives in their place). `side` names it as DIFF's header does.
struct other_rules {
    std::string side;
    std::optional<save_unit_block_t> saved_units;
    rules_model rules;
};
result<other_rules, problem> read_other_rules(const rules_model& model, const std::string& other);

}  // namespace zor
