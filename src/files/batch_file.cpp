#include "files/batch_file.h"

#include <cstdint>
#include <span>

#include "files/file_lookup.h"
#include "files/write_target.h"

namespace zor {

problem write_problem(const write_outcome& outcome) {
    problem p = sentence_problem(problem_kind::write_failed, outcome.message);
    if (!outcome.backup_made.empty()) {
        p.written = written_state::backup_made;
        p.backup = outcome.backup_made;
    }
    return p;
}

result<std::string, problem> write_batch_file(const std::string& name, std::string_view bytes) {
    const named_file found = find_named_file(name);
    if (found.refused())
        return failure{
            sentence_problem(problem_kind::name_ambiguous, case_matches_text(name, found))};
    if (std::string refusal = refuse_target(found.path, found.path, target_use::whole_file);
        !refusal.empty()) {
        return failure{sentence_problem(problem_kind::target_refused, std::move(refusal))};
    }
    const std::span<const std::uint8_t> content(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size());
    const write_outcome outcome = replace_file(found.path, found.path, content);
    if (!outcome.written) return failure{write_problem(outcome)};
    return found.path;
}

}  // namespace zor
