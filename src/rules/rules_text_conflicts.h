#pragma once
// Several rules texts taken together: the values two of them set
// differently, which no order of taking them would settle.

#include <string>
#include <string_view>
#include <vector>

#include "rules/rules_model.h"
#include "rules/rules_text_read.h"

namespace zor {

// The values one rules text gave (read_rules_text's `given`), and the
// text's name as messages show it.
struct text_given_values {
    std::string shown;
    std::vector<given_value> values;
};

// One line for each value a text sets otherwise than an earlier text did,
// in the texts' order and then their lines:
// `B.TOML:3: units "Thornguard" atk 7 conflicts with A.TOML:2: atk 6`.
// The same value set the same way twice is no conflict.
std::vector<std::string> list_value_conflicts(const std::vector<text_given_values>& texts);

// One line for each value a text gives with the value it replaces (`was`)
// where the game holds neither that nor the new value: the game changed it
// too since the text was made. In the texts' order and then their lines:
// `B.TOML:3: units "Thornguard" atk 7 (was 0) conflicts with ZOR.EXE: atk 5`.
std::vector<std::string> list_was_conflicts(const rules_model& game, std::string_view game_name,
                                            const std::vector<text_given_values>& texts);

}  // namespace zor
