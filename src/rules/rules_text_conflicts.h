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
// text's file, as found: the conflicts name it.
struct text_given_values {
    std::string file;
    std::vector<given_value> values;
};

// Each value a text sets otherwise than an earlier text did, in the texts'
// order and then their lines (B.TOML's units "Thornguard" atk 7 where
// A.TOML gave 6). The same value set the same way twice is no conflict.
std::vector<rules_text_conflict> list_value_conflicts(const std::vector<text_given_values>& texts);

// Each value a text gives with the value it replaces (`was`) where the
// game holds neither that nor the new value: the game changed it too
// since the text was made (atk 7, was 0, where the game holds 5). In the
// texts' order and then their lines; `game_file` names the game's side.
std::vector<rules_text_conflict> list_was_conflicts(const rules_model& game,
                                                    std::string_view game_file,
                                                    const std::vector<text_given_values>& texts);

}  // namespace zor
