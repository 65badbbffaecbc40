#pragma once
// EXPORT's text: every editable value of the rules as a TOML file (format
// 1), one record a line with its columns aligned, so that people can edit
// it in any editor and compare two of them line by line.

#include <string>
#include <string_view>

#include "rules/rules_model.h"

namespace zor {

std::string format_rules_text(const rules_model& model);

// EXPORT --changes's text: only the records of `now` with a value that
// reads otherwise in `base`, each with only those values and, under
// `was`, the values of base they replace. base_name says in the header
// what base is. Tables without such a record are left out.
std::string format_changes_text(const rules_model& base, const rules_model& now,
                                std::string_view base_name);

}  // namespace zor
