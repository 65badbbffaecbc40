/*
 * Fills a fresh model from the program file at the given path and returns both together, or the
 * read's problem.
 */
#include "operations/game_rules.h"

namespace zor {

result<game_rules, problem> read_game_rules(std::int32_t rules_offset, const std::string& path) {
    game_rules rules;
    rules.model.rules_offset = rules_offset;
    rules.program.path = path;
    if (result<void, problem> read = read_rules_region(rules.model, rules.program); !read)
        return failure{read.error()};
    return rules;
}

}  // namespace zor
