#pragma once
// How a write from the editor goes on when the version it replaces cannot
// be kept in ZOREDIT.HIS: the user is asked.

#include <string>

#include "base/problem.h"
#include "files/history_keeping.h"
#include "screen/keys.h"

namespace zor {

// Where the saved-game editor asks; the main menu asks at its own row.
inline constexpr int history_question_row = 19;

// A writer named `label` that asks, in a question box at `row`, whether to
// write all the same, telling why in the words `word` gives.
history_writer asking_history_writer(screen::key_source& keys, std::string label, int row,
                                     problem_wording word);

}  // namespace zor
