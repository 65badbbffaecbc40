#pragma once
// EXPORT's text: every editable value of the rules as a TOML file (format
// 1), one record a line with its columns aligned, so that people can edit
// it in any editor and compare two of them line by line.

#include <string>

#include "rules/rules_model.h"

namespace zor {

std::string format_rules_text(const rules_model& model);

}  // namespace zor
