#pragma once
// DUMP: every edit table as readable text.

#include <string>

#include "rules/rules_model.h"

namespace zor {

// The text of the dump: advances, units, improvements, terrain, leaders,
// 185 lines.
std::string dump_text(const rules_model& model);

}  // namespace zor
