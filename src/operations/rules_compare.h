#pragma once
// DIFF: how the rules in ZOR.EXE differ from those of another file, a
// rules text (as EXPORT writes), a rules data file (as SAVE writes),
// another game program (or the folder that holds it) or a saved game (its
// unit values).

#include <string>

#include "base/problem.h"
#include "base/result.h"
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

}  // namespace zor
