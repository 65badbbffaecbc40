#pragma once
// DIFF: how the rules in ZOR.EXE differ from those of another file, a
// rules text (as EXPORT writes), a rules data file (as SAVE writes),
// another game program (or the folder that holds it) or a saved game (its
// unit values).

#include <optional>
#include <string>
#include <vector>

#include "base/problem.h"
#include "base/result.h"
#include "files/saved_game.h"
#include "rules/rules_differences.h"
#include "rules/rules_model.h"

namespace zor {

// What DIFF found, for the shell to word with its two header lines: the
// differences, and the other side, named as messages name the file (from
// the folder zoredit runs in, as it is on disk); standard input is no file.
struct rules_comparison {
    std::vector<rules_difference> differences;
    std::string other;
    bool other_is_standard_input = false;
    // A saved game: its values are the first of each line, ZOR.EXE's the
    // second; of any other file ZOR.EXE's come first.
    bool other_first = false;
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
// gives in their place). `side` names it as messages name the file.
struct other_rules {
    std::string side;
    bool is_standard_input = false;
    std::optional<save_unit_block_t> saved_units;
    rules_model rules;
};
result<other_rules, problem> read_other_rules(const rules_model& model, const std::string& other);

}  // namespace zor
